#pragma once
// Loads every record of one kind from a store: keys in ascending order, absent and null
// values skipped, each map handed to the record's fromJson. The caller sorts afterwards.

#include "core/storage/store.h"
#include "core/storage/store_error.h"

#include <QList>

namespace penwick {

// The map of the record stored under key, whose value is value. Throws StoreError naming the
// key when the value is not a map with text keys.
inline const ValueMap& recordMap(const Store& store, const StoreKey& key, const Value& value)
{
    if (!value.isMap() || !value.toMap().hasOnlyTextKeys()) {
        throw StoreError(QStringLiteral("The record \"%1\" in the store \"%2\" is not a map with text keys.")
                             .arg(key.toDisplayString(), store.name()));
    }
    return value.toMap();
}

// fromJson: callable taking a const ValueMap& with text keys and returning a Record.
// Throws StoreError naming the key of a value that is not a map with text keys; errors from
// fromJson propagate.
template <class FromJson>
auto loadAllRecords(const Store& store, FromJson&& fromJson)
{
    using Record = decltype(fromJson(std::declval<const ValueMap&>()));
    QList<Record> records;
    for (const StoreKey& key : store.keys()) {
        const Value value = store.get(key);
        if (value.isNull())
            continue;
        records.append(fromJson(recordMap(store, key, value)));
    }
    return records;
}

} // namespace penwick
