#pragma once
// Errors of the store engine: a file that cannot be opened, read, locked or written, a frame
// that cannot be decoded, or a value or key that cannot be stored.

#include "core/error.h"

namespace penwick {

class StoreError : public Error {
public:
    using Error::Error;
};

} // namespace penwick
