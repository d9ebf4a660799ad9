/*
 * Stores the entries store's file mark under a fixed index key, and counts the index as current
 * only when it opened unsalvaged and that stored mark equals the entries' mark now.
 */
#include "services/index_currency.h"

namespace penwick::index_currency {

StoreKey markKey() { return StoreKey(QStringLiteral("state:entries")); }

std::pair<StoreKey, Value> markOf(const Store& entries)
{
    const Store::FileMark mark = entries.fileMark();
    return {markKey(), Value(ValueMap{{QStringLiteral("end"), Value(mark.end)},
                                      {QStringLiteral("lastChecksum"), Value(qint64(mark.lastChecksum))}})};
}

bool isCurrent(const Store& index, const Store& entries)
{
    if (index.salvageReport())
        return false;
    const Value stored = index.get(markKey());
    return !stored.isNull() && stored == markOf(entries).second;
}

} // namespace penwick::index_currency
