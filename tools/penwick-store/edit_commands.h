#pragma once
// The commands that change a store, put, delete and salvage. They work through the store
// engine, which takes the store's lock, so they are refused while Penwick has the store open.

#include "store_location.h"
#include "tool_error.h"

#include <QByteArray>
#include <QString>

namespace penwick::storetool {

// json: the value as JSON text, UTF-8.
ExitStatus putValue(const StoreLocation& location, const QString& key, const QByteArray& json);
ExitStatus deleteKey(const StoreLocation& location, const QString& key);
// Opens the store as Penwick does at start, which salvages a damaged one, and prints what came
// back. An intact store is left as it is.
ExitStatus salvageStore(const StoreLocation& location);

} // namespace penwick::storetool
