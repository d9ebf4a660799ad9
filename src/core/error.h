#pragma once
// The one base of every error Penwick raises: a message a person can act on.

#include <QString>

#include <stdexcept>

namespace penwick {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}

    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace penwick
