/*
 * Runs QtKeychain jobs against the system keyring one at a time. Each public call passes enqueue a
 * factory that builds its job and a callback that turns the finished job into an answer. startNext
 * takes the front pair, starts the job, and on its finished signal runs the callback and moves on.
 * Answers go through answerLater, which posts them to the caller's event loop.
 */
#include "core/platform/secret_service_credential_store.h"

#include <qt6keychain/keychain.h>

#include <QPointer>
#include <QTimer>

namespace penwick {

namespace {

// A job's failure as a person can act on it; attempt says what failed ("store the AI API key
// in"). The keyring's own text says nothing secret.
QString failureText(const QKeychain::Job& job, const char* attempt)
{
    const QString failed = QStringLiteral("Penwick could not %1 the system keyring (%2).")
                               .arg(QString::fromLatin1(attempt), job.errorString());
    switch (job.error()) {
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        return failed + QStringLiteral(" Unlock the keyring and allow Penwick to use it.");
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return failed + QStringLiteral(" Install and start a Secret Service provider such as GNOME Keyring or KWallet.");
    default:
        return failed + QStringLiteral(" Check that a Secret Service provider such as GNOME Keyring is running and unlocked.");
    }
}

// Hands answer to done on the next turn of the event loop, unless context is gone by then.
template <class Done, class Answer>
void answerLater(const QPointer<QObject>& context, Done done, Answer answer)
{
    // The QPointer reads null once the context object is gone, so an answer for a destroyed
    // context is dropped here rather than attached to a dangling pointer.
    if (!context)
        return;
    QTimer::singleShot(0, context.data(), [done = std::move(done), answer = std::move(answer)] { done(answer); });
}

CredentialChange changeOutcome(const QKeychain::Job& job, const char* attempt, bool missingEntryIsFine)
{
    // Only deletion passes missingEntryIsFine, so removing an absent key counts as done while a
    // write that finds no entry is an error.
    if (job.error() == QKeychain::NoError || (missingEntryIsFine && job.error() == QKeychain::EntryNotFound))
        return CredentialChange::done();
    return CredentialChange::failed(failureText(job, attempt));
}

} // namespace

SecretServiceCredentialStore::SecretServiceCredentialStore(QString serviceName)
    : serviceName_(std::move(serviceName))
{
}

SecretServiceCredentialStore::~SecretServiceCredentialStore() = default;

template <class JobType>
JobType* SecretServiceCredentialStore::newJob() const
{
    auto* job = new JobType(serviceName_);
    job->setKey(QString::fromLatin1(kEntryName));
    job->setInsecureFallback(false);
    // With auto-delete the job frees itself after finished, so startNext never deletes it.
    job->setAutoDelete(true);
    return job;
}

void SecretServiceCredentialStore::readApiKey(QObject* context, ReadDone done)
{
    // The guard is taken at the call, so a context deleted while the job still waits in the queue
    // is seen as gone when its answer is ready.
    QPointer<QObject> guard(context);
    enqueue([this] { return newJob<QKeychain::ReadPasswordJob>(); },
            [guard, done = std::move(done)](QKeychain::Job& job) {
                // EntryNotFound leaves the answer as NoEntry; any other error becomes a Failed
                // read carrying advice.
                CredentialRead answer = CredentialRead::noEntry();
                if (job.error() == QKeychain::NoError)
                    answer = CredentialRead::found(static_cast<QKeychain::ReadPasswordJob&>(job).textData());
                else if (job.error() != QKeychain::EntryNotFound)
                    answer = CredentialRead::failed(failureText(job, "read the AI API key from"));
                answerLater(guard, done, std::move(answer));
            });
}

void SecretServiceCredentialStore::writeApiKey(const QString& apiKey, QObject* context, ChangeDone done)
{
    QPointer<QObject> guard(context);
    enqueue(
        [this, apiKey] {
            auto* job = newJob<QKeychain::WritePasswordJob>();
            job->setTextData(apiKey);
            return job;
        },
        [guard, done = std::move(done)](QKeychain::Job& job) {
            answerLater(guard, done, changeOutcome(job, "store the AI API key in", false));
        });
}

void SecretServiceCredentialStore::deleteApiKey(QObject* context, ChangeDone done)
{
    QPointer<QObject> guard(context);
    enqueue([this] { return newJob<QKeychain::DeletePasswordJob>(); },
            [guard, done = std::move(done)](QKeychain::Job& job) {
                answerLater(guard, done, changeOutcome(job, "remove the AI API key from", true));
            });
}

void SecretServiceCredentialStore::enqueue(JobStart start, JobFinish finish)
{
    queue_.emplace_back(std::move(start), std::move(finish));
    if (!running_)
        startNext();
}

void SecretServiceCredentialStore::startNext()
{
    if (queue_.empty()) {
        running_ = false;
        return;
    }
    running_ = true;
    // The pair is moved out and popped before start() runs, so a job enqueued from inside a finish
    // callback queues behind it without disturbing the pair in hand.
    auto [start, finish] = std::move(queue_.front());
    queue_.pop_front();
    QKeychain::Job* job = start();
    // lifetime_ is the connection's context, so destroying the store cuts the connection and a
    // late finished signal never reaches the dead store; running_ stays true until startNext finds
    // the queue empty.
    QObject::connect(job, &QKeychain::Job::finished, &lifetime_, [this, finish = std::move(finish)](QKeychain::Job* done) {
        finish(*done);
        startNext();
    });
    job->start();
}

} // namespace penwick
