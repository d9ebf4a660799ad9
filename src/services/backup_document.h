#pragma once
// The backup document: every store but the search index, as one JSON object whose members come
// in a fixed order, and the way back from such a document to the keys and values of each store.

#include "core/error.h"
#include "core/storage/storage_service.h"
#include "core/storage/store_key.h"
#include "core/storage/value.h"
#include "core/time/local_date_time.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace penwick {

// A file that cannot be restored: not a backup, damaged, or holding a record that cannot be read.
class BackupError : public Error {
public:
    using Error::Error;
};

// The stores' values as a backup holds them, in the document's member order.
struct BackupContents {
    static constexpr const char* kVersion = "1.0.0";

    QString createdAt;
    ValueList journals;     // each store's non-null values in ascending key order
    ValueList entries;
    ValueList tags;
    ValueList prompts;
    ValueList backlinks;
    ValueList attachments;
    ValueMap settings;      // every key of the "settings" store with its value as stored

    // Copies the values out of the open stores; cheap to hand to another thread afterwards.
    static BackupContents snapshot(const StorageService& storage, const LocalDateTime& createdAt);

    // The document as compact JSON, UTF-8. Throws json::JsonError for a stored value JSON
    // cannot hold (a value of a kind the application never writes).
    QByteArray toJson() const;

    // Reads a document. Throws BackupError when the text is not JSON, not an object, has another
    // "version", or lacks a member or holds one of the wrong kind.
    static BackupContents fromJson(const QByteArray& utf8);
};

// The stores' keys and values that contents stand for, one StoreContents for each store a backup
// holds, in StorageService's order: journals, entries, tags and links under their "id";
// the prompts as "pools", "prompts_" + pool id and "used_prompt_ids"; attachments under their
// "id" when they have one, else under their position; settings as they are. Every record is
// decoded as its kind first: throws BackupError naming the first one that cannot be read or
// whose id repeats.
QList<StoreContents> storeContentsOf(const BackupContents& contents);

} // namespace penwick
