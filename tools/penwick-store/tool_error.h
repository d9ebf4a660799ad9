#pragma once
// The exit statuses of penwick-store and the error that carries one up to main.

#include "core/error.h"

namespace penwick::storetool {

enum ExitStatus : int {
    kExitOk = 0,
    kExitDamagedOrInUse = 1,  // verify found damage; put/delete refused while the store is open
    kExitFailed = 2,          // usage, no such store, bad input, anything else
};

class ToolError : public Error {
public:
    explicit ToolError(const QString& message, ExitStatus status = kExitFailed)
        : Error(message), status_(status) {}

    ExitStatus status() const noexcept { return status_; }

private:
    ExitStatus status_;
};

} // namespace penwick::storetool
