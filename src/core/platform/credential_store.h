#pragma once
// CredentialStore: the operating system's store of secrets, where Penwick keeps its one secret,
// the AI API key, so that the key never sits in clear in a data file.

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

namespace penwick {

// What one read of the key found: the key, no entry at all, or a failure of the store itself
// (no keyring service, a locked keyring, access refused). A failure carries a message a person
// can act on; it never holds the secret.
class CredentialRead {
public:
    enum class Outcome { Found, NoEntry, Failed };

    static CredentialRead found(QString secret) { return CredentialRead(Outcome::Found, std::move(secret), {}); }
    static CredentialRead noEntry() { return CredentialRead(Outcome::NoEntry, {}, {}); }
    static CredentialRead failed(QString message) { return CredentialRead(Outcome::Failed, {}, std::move(message)); }

    Outcome outcome() const { return outcome_; }
    const QString& secret() const { return secret_; }          // Found only
    const QString& failureMessage() const { return failure_; }  // Failed only

private:
    CredentialRead(Outcome outcome, QString secret, QString failure)
        : outcome_(outcome), secret_(std::move(secret)), failure_(std::move(failure)) {}

    Outcome outcome_;
    QString secret_;
    QString failure_;
};

// What one write or deletion did: done, or failed with a message a person can act on.
class CredentialChange {
public:
    static CredentialChange done() { return CredentialChange({}); }
    static CredentialChange failed(QString message) { return CredentialChange(std::move(message)); }

    bool succeeded() const { return failure_.isEmpty(); }
    const QString& failureMessage() const { return failure_; }

private:
    explicit CredentialChange(QString failure) : failure_(std::move(failure)) {}
    QString failure_;
};

// Contract: each call starts one job and returns at once. The job answers exactly once, later,
// on the event loop of the calling thread and never inside the call itself, unless context (which
// must not be null) has been destroyed by then, in which case it does not answer at all. Jobs take effect and answer in
// the order they were started. Deleting an entry that does not exist succeeds.
class CredentialStore {
public:
    using ReadDone = std::function<void(const CredentialRead&)>;
    using ChangeDone = std::function<void(const CredentialChange&)>;

    virtual ~CredentialStore() = default;

    virtual void readApiKey(QObject* context, ReadDone done) = 0;
    virtual void writeApiKey(const QString& apiKey, QObject* context, ChangeDone done) = 0;
    virtual void deleteApiKey(QObject* context, ChangeDone done) = 0;
};

} // namespace penwick
