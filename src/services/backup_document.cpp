/*
 * Converts between the open stores, a backup's JSON document and the per-store key and value lists
 * a restore writes. snapshot copies each store's non-null values in key order, toJson writes them
 * under fixed member names, and fromJson checks the version and the member kinds before filling a
 * BackupContents. storeContentsOf then rebuilds the keys: records with ids are decoded as a check
 * and keyed by id, prompt values get their keys back from their contents, and attachments fall
 * back to positions. kListMembers and both listMember overloads must list the six lists in the
 * same order, since every loop walks them by index.
 */
#include "services/backup_document.h"

#include "core/storage/json_codec.h"
#include "core/storage/storage_service.h"
#include "models/app_settings.h"
#include "models/backlink.h"
#include "models/entry.h"
#include "models/journal.h"
#include "models/record_reading.h"
#include "models/tag.h"

#include <QSet>

#include <exception>
#include <optional>

namespace penwick {

namespace {

const QString kPools = QStringLiteral("pools");
const QString kPromptsPrefix = QStringLiteral("prompts_");
const QString kUsedPromptIds = QStringLiteral("used_prompt_ids");

// Skips null values; the rest keep the order of store.keys().
ValueList nonNullValues(const Store& store)
{
    ValueList values;
    values.reserve(store.length());
    for (const StoreKey& key : store.keys()) {
        Value value = store.get(key);
        if (!value.isNull())
            values.append(std::move(value));
    }
    return values;
}

const char* const kListMembers[] = {"journals", "entries", "tags", "prompts", "backlinks", "attachments"};

// Index i must lie in 0..5 and picks the member that kListMembers[i] names.
ValueList* listMember(BackupContents& contents, int i)
{
    ValueList* members[] = {&contents.journals, &contents.entries,   &contents.tags,
                            &contents.prompts,  &contents.backlinks, &contents.attachments};
    return members[i];
}

const ValueList& listMember(const BackupContents& contents, int i)
{
    // The const_cast only serves the lookup; the returned reference is const, so contents is not
    // written through it.
    return *listMember(const_cast<BackupContents&>(contents), i);
}

// Decodes every value of list as a record with decode and keys it by its id.
template <class Decode>
QList<std::pair<StoreKey, Value>> recordsById(const ValueList& list, const QString& kind, const QString& member,
                                              Decode decode)
{
    // decode only proves that the record reads as its kind and yields its id; the value as read,
    // not a re-encoding, is what gets stored.
    QList<std::pair<StoreKey, Value>> pairs;
    pairs.reserve(list.size());
    QSet<QString> ids;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const Value& value = list[i];
        QString id;
        try {
            if (!value.isMap())
                throw RecordError(QStringLiteral("%1: a record must be a map, not %2")
                                      .arg(kind, Value::typeName(value.type())));
            id = decode(value.toMap());
        } catch (const Error& e) {
            throw BackupError(QStringLiteral("Record %1 of \"%2\" cannot be read. %3").arg(i + 1).arg(member, e.message()));
        }
        // A repeated id would map two records to one key, so the second one fails the whole
        // restore.
        if (ids.contains(id))
            throw BackupError(QStringLiteral("Two records of \"%1\" have the id %2.").arg(member, id));
        ids.insert(id);
        pairs.append({StoreKey(id), value});
    }
    return pairs;
}

QString poolIdOf(const ValueMap& pool)
{
    // The name and deliveryMode reads only reject incomplete pools; their values are discarded and
    // just the id is kept.
    const RecordReader reader(pool, QStringLiteral("PromptPool"));
    reader.requiredText(QStringLiteral("name"));
    reader.requiredText(QStringLiteral("deliveryMode"));
    return reader.requiredText(QStringLiteral("id"));
}

QString promptPoolIdOf(const ValueMap& prompt)
{
    // A prompt must likewise carry id and text, and its poolId names the list it belongs to.
    const RecordReader reader(prompt, QStringLiteral("JournalPrompt"));
    reader.requiredText(QStringLiteral("id"));
    reader.requiredText(QStringLiteral("text"));
    return reader.requiredText(QStringLiteral("poolId"));
}

[[noreturn]] void badPrompts(qsizetype i, const QString& why)
{
    throw BackupError(QStringLiteral("Value %1 of \"prompts\" cannot be read. %2").arg(i + 1).arg(why));
}

// The prompts store: the backup holds its values without their keys, in key order ("pools",
// then "prompts_" + pool id, then "used_prompt_ids"). A prompt list names its pool in every
// prompt's "poolId"; empty lists go to the pools without a list, in pool id order, as the key
// order wrote them.
QList<std::pair<StoreKey, Value>> promptsStore(const ValueList& values)
{
    QList<std::pair<StoreKey, Value>> pairs;
    std::optional<QStringList> poolIds;
    QStringList listedPools;
    qsizetype emptyLists = 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Value& value = values[i];
        // A map can only be the used_prompt_ids value; each key must be text and each value a text
        // list before it is kept unchanged.
        if (value.isMap()) {
            const ValueMap& used = value.toMap();
            for (const auto& [pool, ids] : used) {
                if (!pool.isText() || !ids.isTextList())
                    badPrompts(i, QStringLiteral("\"used_prompt_ids\" must map pool ids to lists of prompt ids."));
            }
            pairs.append({StoreKey(kUsedPromptIds), value});
            continue;
        }
        if (value.type() != Value::Type::List && value.type() != Value::Type::TextList)
            badPrompts(i, QStringLiteral("Expected a list, not %1.").arg(Value::typeName(value.type())));
        const ValueList list = value.toList();
        // A list counts as prompts when its first element is a map with "poolId". Only a first
        // value that does not look like that is taken as the pools list, an empty first list
        // included, so a backup without "pools" still reads its prompt lists.
        const bool looksLikePrompts = !list.isEmpty() && list.first().isMap()
                                      && list.first().toMap().contains(QStringLiteral("poolId"));
        if (!poolIds && i == 0 && !looksLikePrompts) {
            QStringList ids;
            try {
                for (const Value& pool : list) {
                    if (!pool.isMap())
                        throw RecordError(QStringLiteral("PromptPool: a pool must be a map."));
                    ids.append(poolIdOf(pool.toMap()));
                }
            } catch (const Error& e) {
                badPrompts(i, e.message());
            }
            poolIds = ids;
            pairs.append({StoreKey(kPools), Value(list)});  // a list of maps, even when JSON read it empty
            continue;
        }
        // An empty prompt list names no pool, so it is only counted here and matched to a pool
        // after the loop.
        if (list.isEmpty()) {
            ++emptyLists;
            continue;
        }
        QString poolId;
        try {
            for (const Value& prompt : list) {
                if (!prompt.isMap())
                    throw RecordError(QStringLiteral("JournalPrompt: a prompt must be a map."));
                const QString owner = promptPoolIdOf(prompt.toMap());
                // The first prompt fixes the list's pool, and any later prompt naming another pool
                // fails the whole value.
                if (poolId.isEmpty())
                    poolId = owner;
                else if (owner != poolId)
                    throw RecordError(QStringLiteral("JournalPrompt: one list holds prompts of two pools."));
            }
        } catch (const Error& e) {
            badPrompts(i, e.message());
        }
        // Two lists for one pool would share the key "prompts_" + id, so the second is rejected.
        if (listedPools.contains(poolId))
            badPrompts(i, QStringLiteral("A second list of prompts for pool %1.").arg(poolId));
        listedPools.append(poolId);
        pairs.append({StoreKey(kPromptsPrefix + poolId), value});
    }
    // Empty lists go, in sorted pool id order, to the pools that got no list, and extras beyond
    // those pools are dropped: pools "a", "b" and "c", a list for "b" and one empty list give
    // "prompts_a" the empty list and "c" nothing.
    if (emptyLists > 0) {
        QStringList withoutList;
        for (const QString& id : poolIds.value_or(QStringList()))
            if (!listedPools.contains(id))
                withoutList.append(id);
        withoutList.sort();
        for (qsizetype i = 0; i < emptyLists && i < withoutList.size(); ++i)
            pairs.append({StoreKey(kPromptsPrefix + withoutList[i]), Value(ValueList())});
    }
    return pairs;
}

QList<std::pair<StoreKey, Value>> attachmentsStore(const ValueList& values)
{
    QList<std::pair<StoreKey, Value>> pairs;
    QSet<QString> used;
    // The width is the digit count of the value count, so 120 values give width 3 and position 7
    // the key "007", and every positional key has the same length.
    const int width = int(QString::number(values.size()).size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        const Value& value = values[i];
        QString key;
        if (value.isMap()) {
            if (const Value* id = value.toMap().find(QStringLiteral("id")); id && id->isText() && !id->toText().isEmpty())
                key = id->toText();
        }
        // A missing, empty or already used id falls back to the position, so a repeated id does
        // not overwrite an earlier attachment.
        if (key.isEmpty() || used.contains(key))
            key = QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
        used.insert(key);
        pairs.append({StoreKey(key), value});
    }
    return pairs;
}

} // namespace

BackupContents BackupContents::snapshot(const StorageService& storage, const LocalDateTime& createdAt)
{
    BackupContents contents;
    contents.createdAt = createdAt.toIso8601();
    contents.journals = nonNullValues(storage.journalsBox());
    contents.entries = nonNullValues(storage.entriesBox());
    contents.tags = nonNullValues(storage.tagsBox());
    contents.prompts = nonNullValues(storage.promptsBox());
    contents.backlinks = nonNullValues(storage.backlinksBox());
    contents.attachments = nonNullValues(storage.attachmentsBox());
    const Store& settings = storage.settingsBox();
    // Settings keep every key, null values included; a key that is not text is written as its
    // display string, since a JSON member name must be text.
    for (const StoreKey& key : settings.keys())
        contents.settings.insert(Value(key.isText() ? key.text() : key.toDisplayString()), settings.get(key));
    return contents;
}

QByteArray BackupContents::toJson() const
{
    ValueMap document;
    document.insert(Value("version"), Value(kVersion));
    document.insert(Value("createdAt"), Value(createdAt));
    // isSelective is written as false here, and fromJson does not read it back.
    document.insert(Value("isSelective"), Value(false));
    for (int i = 0; i < 6; ++i)
        document.insert(Value(kListMembers[i]), Value(listMember(*this, i)));
    document.insert(Value("settings"), Value(settings));
    return json::serialize(Value(document));
}

BackupContents BackupContents::fromJson(const QByteArray& utf8)
{
    Value parsed;
    try {
        parsed = json::parse(utf8);
    } catch (const json::JsonError& e) {
        throw BackupError(QStringLiteral("The file is not a Penwick backup: its content is not JSON (%1).").arg(e.message()));
    }
    if (!parsed.isMap())
        throw BackupError(QStringLiteral("The file is not a Penwick backup: its content is not a JSON object."));
    const ValueMap& document = parsed.toMap();
    const Value version = document.value(QStringLiteral("version"));
    if (!version.isText())
        throw BackupError(QStringLiteral("The file is not a Penwick backup: it has no \"version\"."));
    // The version must equal kVersion exactly as text; any other version is refused.
    if (version.toText() != QLatin1String(kVersion))
        throw BackupError(QStringLiteral("The backup has version %1; this Penwick reads version %2.")
                              .arg(version.toText(), QLatin1String(kVersion)));
    BackupContents contents;
    const Value createdAt = document.value(QStringLiteral("createdAt"));
    // A missing or non-text createdAt becomes an empty string rather than an error.
    contents.createdAt = createdAt.isText() ? createdAt.toText() : QString();
    for (int i = 0; i < 6; ++i) {
        const QString name = QLatin1String(kListMembers[i]);
        const Value member = document.value(name);
        // Both List and TextList values are accepted; toList turns either one into a ValueList.
        if (member.type() != Value::Type::List && member.type() != Value::Type::TextList)
            throw BackupError(QStringLiteral("The backup is incomplete: \"%1\" is missing or not a list.").arg(name));
        *listMember(contents, i) = member.toList();
    }
    const Value settings = document.value(QStringLiteral("settings"));
    // Text keys only, because storeContentsOf turns each settings key into a text StoreKey.
    if (!settings.isMap() || !settings.toMap().hasOnlyTextKeys())
        throw BackupError(QStringLiteral("The backup is incomplete: \"settings\" is missing or not an object."));
    contents.settings = settings.toMap();
    return contents;
}

QList<StoreContents> storeContentsOf(const BackupContents& contents)
{
    QList<std::pair<StoreKey, Value>> settings;
    for (const auto& [key, value] : contents.settings)
        settings.append({StoreKey(key.toText()), value});
    // appSettings is decoded only as a check, so unreadable settings fail here with a BackupError;
    // the decoded object is discarded, and a value that is not a map is not checked.
    if (const Value* record = contents.settings.find(QStringLiteral("appSettings")); record && record->isMap()) {
        try {
            AppSettings::fromJson(record->toMap());
        } catch (const Error& e) {
            throw BackupError(QStringLiteral("The settings of the backup (\"appSettings\") cannot be read. %1").arg(e.message()));
        }
    }
    // Each lambda decodes a record in full and returns its id; recordsById turns their errors into
    // BackupError.
    const auto journalId = [](const ValueMap& map) { return Journal::fromJson(map).id(); };
    const auto entryId = [](const ValueMap& map) { return JournalEntry::fromJson(map).id(); };
    const auto tagId = [](const ValueMap& map) { return Tag::fromJson(map).id(); };
    const auto linkId = [](const ValueMap& map) { return Backlink::fromJson(map).id(); };
    return {
        {QStringLiteral("settings"), settings},
        {QStringLiteral("journals"), recordsById(contents.journals, QStringLiteral("Journal"), QStringLiteral("journals"), journalId)},
        {QStringLiteral("entries"), recordsById(contents.entries, QStringLiteral("JournalEntry"), QStringLiteral("entries"), entryId)},
        {QStringLiteral("tags"), recordsById(contents.tags, QStringLiteral("Tag"), QStringLiteral("tags"), tagId)},
        {QStringLiteral("prompts"), promptsStore(contents.prompts)},
        {QStringLiteral("backlinks"), recordsById(contents.backlinks, QStringLiteral("Backlink"), QStringLiteral("backlinks"), linkId)},
        {QStringLiteral("attachments"), attachmentsStore(contents.attachments)},
    };
}

} // namespace penwick
