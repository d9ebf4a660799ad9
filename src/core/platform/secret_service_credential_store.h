#pragma once
// SecretServiceCredentialStore: the AI API key in the desktop session's keyring (the Secret
// Service over D-Bus, through QtKeychain), so the key is kept encrypted by the system and never
// in a file of ours.

#include "core/platform/credential_store.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>

namespace QKeychain {
class Job;
}

namespace penwick {

// Contract: one keyring entry, service "Penwick" and key "aiApiKey" unless told otherwise. Jobs
// run one at a time in the order started. There is no fallback: when no keyring answers (no
// session bus, no Secret Service provider, a locked keyring, access refused) the job fails, and
// nothing is ever written to a plain file.
class SecretServiceCredentialStore final : public CredentialStore {
public:
    static constexpr const char* kServiceName = "Penwick";
    static constexpr const char* kEntryName = "aiApiKey";

    // serviceName: a different name keeps a test away from the user's real entry.
    explicit SecretServiceCredentialStore(QString serviceName = QString::fromLatin1(kServiceName));
    ~SecretServiceCredentialStore() override;
    SecretServiceCredentialStore(const SecretServiceCredentialStore&) = delete;
    SecretServiceCredentialStore& operator=(const SecretServiceCredentialStore&) = delete;

    void readApiKey(QObject* context, ReadDone done) override;
    void writeApiKey(const QString& apiKey, QObject* context, ChangeDone done) override;
    void deleteApiKey(QObject* context, ChangeDone done) override;

private:
    // Builds a configured job and what to do when it finishes.
    using JobStart = std::function<QKeychain::Job*()>;
    using JobFinish = std::function<void(QKeychain::Job&)>;

    void enqueue(JobStart start, JobFinish finish);
    void startNext();
    template <class JobType>
    JobType* newJob() const;

    QString serviceName_;
    QObject lifetime_;  // ends the answers of unfinished jobs when the store goes
    std::deque<std::pair<JobStart, JobFinish>> queue_;
    bool running_ = false;
};

} // namespace penwick
