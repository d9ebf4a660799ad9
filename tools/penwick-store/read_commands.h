#pragma once
// The read-only commands, dump and verify: they open the data file for reading only, take no
// lock and change nothing, so they are safe to run while Penwick has the store open.

#include "store_location.h"
#include "tool_error.h"

namespace penwick::storetool {

ExitStatus dumpStore(const StoreLocation& location);
ExitStatus verifyStore(const StoreLocation& location);

} // namespace penwick::storetool
