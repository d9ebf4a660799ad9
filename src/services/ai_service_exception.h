#pragma once
// AiServiceException: the one failure an AI request reports to its caller, such as
// "API returned 500" or "Connection failed: Connection refused".

#include "core/error.h"

#include <QString>

namespace penwick {

// Contract: carries a message that never contains the API key. toString() is the form callers
// show: "AiServiceException: " + message.
class AiServiceException : public Error {
public:
    explicit AiServiceException(const QString& message) : Error(message) {}

    QString toString() const;
};

} // namespace penwick
