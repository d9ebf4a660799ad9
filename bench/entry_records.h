#pragma once
// Journal entries as the application stores them, made up deterministically from a seed:
// maps of about 1 KB with a Delta-JSON body, some non-ASCII text, tags, mood and timestamps.

#include "core/storage/store_key.h"
#include "core/storage/value.h"

#include <QString>

#include <cstdint>
#include <random>
#include <vector>

namespace penwick::bench {

struct EntryRecord {
    StoreKey key;
    Value value;
};

class EntryGenerator {
public:
    explicit EntryGenerator(std::uint64_t seed);

    QString nextUuid();
    // An entry with the given id; revision shifts its modification time and rewrites its text.
    Value makeEntry(const QString& id, int revision = 0);
    // count entries, each keyed by its own id.
    std::vector<EntryRecord> makeEntries(int count);

private:
    QString sentence();
    QString words(int count);

    std::mt19937_64 rng_;
    std::vector<QString> journalIds_;
};

} // namespace penwick::bench
