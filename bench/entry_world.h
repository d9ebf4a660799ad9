#pragma once
// An application data folder whose "entries" store holds a corpus's entries and whose other
// stores are empty, as the search suites start from.

#include "bench/benchmarks.h"
#include "core/storage/storage_service.h"
#include "models/entry.h"

#include <memory>
#include <vector>

namespace penwick::bench {

// Empties the folder name under the context's directory, opens the storage service there and
// puts every entry, a thousand per write.
std::unique_ptr<StorageService> openEntryWorld(const BenchContext& context, const QString& name,
                                               const std::vector<JournalEntry>& entries);

} // namespace penwick::bench
