#pragma once
// AiOutcome: how one AI request ended, handed to the caller's completion callback: the answer,
// or the AiServiceException that stopped it.

#include "services/ai_service_exception.h"

#include <utility>
#include <variant>

namespace penwick {

// Contract: holds exactly one of a value and a failure. value() throws the failure, so a caller
// can read an outcome the way it would catch an exception.
template <class T>
class AiOutcome {
public:
    AiOutcome(T value) : state_(std::move(value)) {}                        // NOLINT: terse completions
    AiOutcome(AiServiceException failure) : state_(std::move(failure)) {}   // NOLINT

    bool succeeded() const { return std::holds_alternative<T>(state_); }

    const T& value() const
    {
        if (const auto* failure = std::get_if<AiServiceException>(&state_))
            throw *failure;
        return std::get<T>(state_);
    }

    // The failure, or nullptr when the request succeeded.
    const AiServiceException* failure() const { return std::get_if<AiServiceException>(&state_); }

private:
    std::variant<T, AiServiceException> state_;
};

} // namespace penwick
