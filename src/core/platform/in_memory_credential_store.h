#pragma once
// InMemoryCredentialStore: a credential store that forgets everything when the process ends;
// stands in for the operating system's store in tests, and can be told to fail like a locked
// or missing keyring does.

#include "core/platform/credential_store.h"

#include <optional>

namespace penwick {

// Contract: a write or deletion takes effect when it is started and answers later; a read
// answers with the key as it was when the read was started. While failing, every job answers
// with the failure and changes nothing.
class InMemoryCredentialStore final : public CredentialStore {
public:
    explicit InMemoryCredentialStore(std::optional<QString> apiKey = std::nullopt) : apiKey_(std::move(apiKey)) {}

    void readApiKey(QObject* context, ReadDone done) override;
    void writeApiKey(const QString& apiKey, QObject* context, ChangeDone done) override;
    void deleteApiKey(QObject* context, ChangeDone done) override;

    // Every later job fails with message until succeedAgain().
    void failWith(const QString& message) { failure_ = message; }
    void succeedAgain() { failure_.reset(); }

    // The key held now; none when there is no entry.
    const std::optional<QString>& apiKey() const { return apiKey_; }

private:
    std::optional<QString> apiKey_;
    std::optional<QString> failure_;
};

} // namespace penwick
