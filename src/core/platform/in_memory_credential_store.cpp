/*
 * Answers every job from two shared optionals, the held key and a set failure message, deciding
 * the answer at once and handing it to answerLater. A set failure stops writes and deletions
 * before the key is touched, and reads prefer it over a held key. Callers still see each answer
 * only on a later turn of the event loop, as with a real keyring.
 */
#include "core/platform/in_memory_credential_store.h"

#include <QTimer>

namespace penwick {

namespace {

// Answers on the next turn of the event loop, and not at all once context is gone.
template <class Done, class Answer>
void answerLater(QObject* context, Done done, Answer answer)
{
    // A zero delay posts the lambda to context's thread, and Qt skips it if context is deleted
    // before it fires.
    QTimer::singleShot(0, context, [done = std::move(done), answer = std::move(answer)] { done(answer); });
}

} // namespace

void InMemoryCredentialStore::readApiKey(QObject* context, ReadDone done)
{
    CredentialRead answer = failure_ ? CredentialRead::failed(*failure_)
                          : apiKey_  ? CredentialRead::found(*apiKey_)
                                     : CredentialRead::noEntry();
    answerLater(context, std::move(done), std::move(answer));
}

void InMemoryCredentialStore::writeApiKey(const QString& apiKey, QObject* context, ChangeDone done)
{
    if (failure_) {
        answerLater(context, std::move(done), CredentialChange::failed(*failure_));
        return;
    }
    apiKey_ = apiKey;
    answerLater(context, std::move(done), CredentialChange::done());
}

void InMemoryCredentialStore::deleteApiKey(QObject* context, ChangeDone done)
{
    if (failure_) {
        answerLater(context, std::move(done), CredentialChange::failed(*failure_));
        return;
    }
    apiKey_.reset();
    answerLater(context, std::move(done), CredentialChange::done());
}

} // namespace penwick
