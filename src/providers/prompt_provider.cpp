/*
 * Keeps the prompt pools and their prompts in memory as a PromptState and mirrors them in the
 * "prompts" store. loadAll reads the pools, each readable pool's prompt list and the no-repeat
 * map, and sets aside whatever does not read so the value builders can append it back unchanged.
 * Changes copy the current state, edit the copy and pass it to commit, which builds every store
 * value before a single putAll and sets the state only after it; deletePool does its own writes in
 * the same spirit. getNextPrompt leaves the choice to choosePrompt and records the delivery
 * through commit.
 */
#include "providers/prompt_provider.h"

#include "core/error.h"
#include "core/logging/log_category.h"
#include "core/storage/storage_service.h"
#include "models/record_reading.h"
#include "services/pool_exchange.h"
#include "services/prompt_delivery.h"
#include "services/starter_packs.h"

#include <QLocale>

#include <algorithm>
#include <exception>

namespace penwick {
namespace {

const QString kPoolsKey = QStringLiteral("pools");
const QString kUsedIdsKey = QStringLiteral("used_prompt_ids");

// A pool with id "abc" keeps its prompts under "prompts_abc". createPool writes no such key, and
// loadAll reads an absent key as an empty list.
QString promptsKey(const QString& poolId) { return QStringLiteral("prompts_") + poolId; }

bool isList(const Value& value)
{
    // A TextList passes too; its text elements then fail readElement one by one and are kept as
    // unread elements, so the list as a whole is not refused.
    return value.type() == Value::Type::List || value.type() == Value::Type::TextList;
}

// The record a stored element holds, or the reason it does not read.
template <class Record>
std::optional<Record> readElement(const Value& element, Record (*fromJson)(const ValueMap&), QString& why)
{
    // Only Error from fromJson becomes a reason; any other exception type passes through to the
    // caller.
    if (!element.isMap() || !element.toMap().hasOnlyTextKeys()) {
        why = QStringLiteral("not a map with text keys");
        return std::nullopt;
    }
    try {
        return fromJson(element.toMap());
    } catch (const Error& error) {
        why = error.message();
        return std::nullopt;
    }
}

Error unreadableError(const QString& what)
{
    return Error(QStringLiteral("The stored %1 could not be read; they are kept as stored and cannot be changed.").arg(what));
}

void checkText(const QString& text)
{
    // The length counts QString units. The limit is formatted in en-US, so the message reads the
    // same whatever the system locale.
    if (text.size() > JournalPrompt::kMaxTextLength) {
        throw Error(QStringLiteral("A prompt holds at most %1 characters.")
                        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(JournalPrompt::kMaxTextLength)));
    }
}

} // namespace

std::optional<PromptPool> PromptState::pool(const QString& poolId) const
{
    for (const PromptPool& pool : pools) {
        if (pool.id() == poolId)
            return pool;
    }
    return std::nullopt;
}

std::optional<PromptPool> PromptState::selectedPool() const
{
    // A selected id that names no listed pool, which selectPool allows, gives none.
    return selectedPoolId ? pool(*selectedPoolId) : std::nullopt;
}

QList<JournalPrompt> PromptState::selectedPoolPrompts() const
{
    // QHash::value gives an empty list for an id with no entry, so a selection naming no listed
    // pool also gives an empty list.
    return selectedPoolId ? promptsByPool.value(*selectedPoolId) : QList<JournalPrompt>();
}

PromptNotifier::PromptNotifier(StorageService& storage, const Clock& clock, std::unique_ptr<RandomSource> random)
    : storage_(storage), clock_(clock), random_(random ? std::move(random) : std::make_unique<SeededRandomSource>())
{
    loadAll();
}

PromptNotifier::~PromptNotifier() = default;

QStringList PromptNotifier::starterPackNames() { return starterPackKeys(); }

void PromptNotifier::sortPools(QList<PromptPool>& pools)
{
    // The sort is stable, so pools of equal priority keep their order. With A(0), B(0), C(5) and a
    // new N(0) appended, the result is A, B, N, C.
    std::stable_sort(pools.begin(), pools.end(),
                     [](const PromptPool& a, const PromptPool& b) { return a.priority() < b.priority(); });
}

void PromptNotifier::loadAll()
{
    // The state is published before the read, so listeners see isLoading while the store is read.
    PromptState loading = state();
    loading.isLoading = true;
    setState(loading);

    try {
        const Store& store = storage_.promptsBox();
        // Everything is gathered into locals and moved into the members only after every read
        // succeeds. A store error partway therefore leaves the previous load's bookkeeping
        // matching the previous state.
        ValueList unreadPools;
        QHash<QString, ValueList> unreadPrompts;
        ValueMap unreadUsed;
        bool poolsUnreadable = false;
        bool usedUnreadable = false;
        QSet<QString> unreadableLists;

        QList<PromptPool> pools;
        const Value storedPools = store.get(kPoolsKey);
        if (isList(storedPools)) {
            for (const Value& element : storedPools.toList()) {
                QString why;
                if (std::optional<PromptPool> pool = readElement(element, &PromptPool::fromJson, why)) {
                    pools.append(*pool);
                } else {
                    qCWarning(lcPenwick, "Skipped a stored prompt pool that does not read: %s", qUtf8Printable(why));
                    unreadPools.append(element);
                }
            }
        } else if (!storedPools.isNull()) {
            // A present value of another type is flagged rather than dropped; an absent (null) key
            // is just an empty list.
            qCWarning(lcPenwick, "The stored prompt pools are not a list; they are kept as stored.");
            poolsUnreadable = true;
        }

        QHash<QString, QList<JournalPrompt>> promptsByPool;
        // Prompt lists are read only for pools that read, so a skipped pool's prompt key is
        // neither read nor kept in unreadPrompts.
        for (const PromptPool& pool : pools) {
            QList<JournalPrompt> prompts;
            const Value storedPrompts = store.get(promptsKey(pool.id()));
            if (isList(storedPrompts)) {
                for (const Value& element : storedPrompts.toList()) {
                    QString why;
                    if (std::optional<JournalPrompt> prompt = readElement(element, &JournalPrompt::fromJson, why)) {
                        prompts.append(*prompt);
                    } else {
                        qCWarning(lcPenwick, "Skipped a stored prompt of the pool \"%s\" that does not read: %s",
                                  qUtf8Printable(pool.name()), qUtf8Printable(why));
                        unreadPrompts[pool.id()].append(element);
                    }
                }
            } else if (!storedPrompts.isNull()) {
                qCWarning(lcPenwick, "The stored prompts of the pool \"%s\" are not a list; they are kept as stored.",
                          qUtf8Printable(pool.name()));
                unreadableLists.insert(pool.id());
            }
            // Every readable pool gets an entry, empty when its key is absent or not a list.
            promptsByPool.insert(pool.id(), prompts);
        }

        QMap<QString, QStringList> used;
        const Value storedUsed = store.get(kUsedIdsKey);
        if (storedUsed.isMap()) {
            for (const auto& [key, ids] : storedUsed.toMap()) {
                // A cycle reads when its key is text and its value a text list or null. Null
                // stands for an empty cycle, so {"p1": null} loads as p1 with no used ids.
                if (key.isText() && (ids.isTextList() || ids.isNull())) {
                    used.insert(key.toText(), ids.isNull() ? QStringList() : ids.toTextList());
                } else {
                    qCWarning(lcPenwick, "Skipped a stored no-repeat cycle that does not read.");
                    unreadUsed.insert(key, ids);
                }
            }
        } else if (!storedUsed.isNull()) {
            qCWarning(lcPenwick, "The stored no-repeat cycles are not a map; they are kept as stored.");
            usedUnreadable = true;
        }

        // The sort runs after reading, so the stored order only breaks ties between equal
        // priorities.
        sortPools(pools);
        unreadPools_ = std::move(unreadPools);
        unreadPrompts_ = std::move(unreadPrompts);
        unreadUsedIds_ = std::move(unreadUsed);
        poolsUnreadable_ = poolsUnreadable;
        usedIdsUnreadable_ = usedUnreadable;
        unreadablePromptLists_ = std::move(unreadableLists);

        // The state is copied from the current one, so selectedPoolId survives the reload even
        // when it names a pool no longer stored.
        PromptState loaded = state();
        loaded.pools = std::move(pools);
        loaded.promptsByPool = std::move(promptsByPool);
        loaded.usedPromptIds = std::move(used);
        loaded.isLoading = false;
        setState(std::move(loaded));
    } catch (const std::exception& e) {
        // A loader never fails to its caller: the lists stay as they were.
        qCWarning(lcPenwick, "Could not load the prompt pools: %s", e.what());
        PromptState kept = state();
        kept.isLoading = false;
        setState(std::move(kept));
    }
}

Value PromptNotifier::poolsValue(const QList<PromptPool>& pools) const
{
    // This throws before commit writes anything, since commit builds every value before its
    // putAll.
    if (poolsUnreadable_)
        throw unreadableError(QStringLiteral("prompt pools"));
    ValueList list;
    list.reserve(pools.size() + unreadPools_.size());
    for (const PromptPool& pool : pools)
        list.append(pool.toJson());
    // Unread elements go after the readable ones in their stored order, so a save moves them to
    // the end of the list.
    list.append(unreadPools_);
    return list;
}

Value PromptNotifier::promptsValue(const QString& poolId, const QList<JournalPrompt>& prompts) const
{
    if (unreadablePromptLists_.contains(poolId))
        throw unreadableError(QStringLiteral("prompts of this pool"));
    const ValueList unread = unreadPrompts_.value(poolId);
    ValueList list;
    list.reserve(prompts.size() + unread.size());
    for (const JournalPrompt& prompt : prompts)
        list.append(prompt.toJson());
    list.append(unread);
    return list;
}

Value PromptNotifier::usedValue(const QMap<QString, QStringList>& used) const
{
    if (usedIdsUnreadable_)
        throw unreadableError(QStringLiteral("no-repeat cycles"));
    ValueMap map;
    for (auto it = used.begin(); it != used.end(); ++it)
        map.insert(it.key(), it.value());
    for (const auto& [key, ids] : unreadUsedIds_)
        map.insert(key, ids);
    return map;
}

void PromptNotifier::commit(PromptState next, const QStringList& changedPrompts, bool poolsChanged, bool usedChanged)
{
    // Only the keys the caller flags are written. All their values are built first, so an
    // unreadable-value Error leaves store and state unchanged.
    QList<std::pair<StoreKey, Value>> writes;
    if (poolsChanged)
        writes.append({kPoolsKey, poolsValue(next.pools)});
    for (const QString& poolId : changedPrompts)
        writes.append({promptsKey(poolId), promptsValue(poolId, next.promptsByPool.value(poolId))});
    if (usedChanged)
        writes.append({kUsedIdsKey, usedValue(next.usedPromptIds)});
    if (!writes.isEmpty())
        storage_.promptsBox().putAll(writes);
    // This is reached only if putAll returns normally; a thrown StoreError skips it and leaves the
    // state as it was.
    setState(std::move(next));
}

PromptPool PromptNotifier::createPool(const QString& name, const std::optional<QString>& description,
                                      DeliveryMode mode, bool enabled, qint64 priority)
{
    const PromptPool pool = PromptPool::create(name, description, mode, enabled, priority, clock_);
    PromptState next = state();
    next.pools.append(pool);
    sortPools(next.pools);
    next.promptsByPool.insert(pool.id(), {});
    next.selectedPoolId = pool.id();
    // Only "pools" is written; the new pool's empty prompt list lives in the state alone.
    commit(std::move(next), {}, true, false);
    return pool;
}

void PromptNotifier::addPool(const PromptPool& pool, const QList<JournalPrompt>& prompts)
{
    PromptState next = state();
    next.pools.append(pool);
    sortPools(next.pools);
    next.promptsByPool.insert(pool.id(), prompts);
    next.selectedPoolId = pool.id();
    // The pool's prompts are written in the same putAll as "pools", so an imported or starter pool
    // goes to the store in one append.
    commit(std::move(next), {pool.id()}, true, false);
}

void PromptNotifier::updatePool(const PromptPool& pool)
{
    PromptState next = state();
    const auto found = std::find_if(next.pools.begin(), next.pools.end(),
                                    [&pool](const PromptPool& p) { return p.id() == pool.id(); });
    // An unlisted id returns without writing anything.
    if (found == next.pools.end())
        return;
    *found = pool;
    // The list is re-sorted because the replacement may carry a different priority.
    sortPools(next.pools);
    commit(std::move(next), {}, true, false);
}

void PromptNotifier::deletePool(const QString& poolId)
{
    // The check comes first, so an unlisted id touches neither the store nor the state.
    if (!state().pool(poolId))
        return;
    PromptState next = state();
    next.pools.removeIf([&poolId](const PromptPool& p) { return p.id() == poolId; });
    next.promptsByPool.remove(poolId);
    next.usedPromptIds.remove(poolId);
    if (next.selectedPoolId == poolId)
        next.selectedPoolId.reset();
    // Check both writes can be made before the first: nothing goes unless all of it can.
    const Value pools = poolsValue(next.pools);
    const Value used = usedValue(next.usedPromptIds);

    Store& store = storage_.promptsBox();
    // The prompt key goes first. The pool's unread prompts and unreadable flag are then forgotten,
    // because the key they would be written back to no longer exists.
    store.deleteKey(promptsKey(poolId));
    unreadPrompts_.remove(poolId);
    unreadablePromptLists_.remove(poolId);
    store.putAll({{kPoolsKey, pools}, {kUsedIdsKey, used}});
    setState(std::move(next));
}

void PromptNotifier::togglePoolEnabled(const QString& poolId)
{
    // The toggle goes through updatePool, so the pool is stored and re-sorted the same way; an
    // unlisted id does nothing.
    if (const std::optional<PromptPool> pool = state().pool(poolId))
        updatePool(pool->copyWith({.enabled = !pool->enabled()}, clock_));
}

void PromptNotifier::selectPool(const QString& poolId)
{
    // Selecting the pool already selected sets no state. The id is not checked against the listed
    // pools, and selectPool writes nothing to the store.
    if (state().selectedPoolId == poolId)
        return;
    PromptState next = state();
    next.selectedPoolId = poolId;
    setState(std::move(next));
}

JournalPrompt PromptNotifier::addPrompt(const QString& poolId, const QString& text,
                                        const std::optional<QString>& category, double weight,
                                        std::optional<qint64> cooldownDays)
{
    // All checks run before any write, in this order: pool listed, text length, prompt count.
    if (!state().pool(poolId))
        throw Error(QStringLiteral("The prompt pool is gone."));
    checkText(text);
    PromptState next = state();
    QList<JournalPrompt>& prompts = next.promptsByPool[poolId];
    // The count covers readable prompts only; unread elements kept for this pool do not count
    // toward PromptPool::kMaxPrompts.
    if (prompts.size() >= PromptPool::kMaxPrompts) {
        throw Error(QStringLiteral("A pool holds at most %1 prompts.")
                        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(PromptPool::kMaxPrompts)));
    }
    const JournalPrompt prompt = JournalPrompt::create(poolId, text, category, weight, cooldownDays, clock_);
    prompts.append(prompt);
    commit(std::move(next), {poolId}, false, false);
    return prompt;
}

void PromptNotifier::updatePrompt(const JournalPrompt& prompt)
{
    // The text is checked before the lookup, so an over-long text throws even for a prompt that is
    // not listed.
    checkText(prompt.text());
    PromptState next = state();
    // The lookup uses prompt.poolId(), so a prompt carrying another pool's id is not found in its
    // old list and nothing changes.
    const auto list = next.promptsByPool.find(prompt.poolId());
    if (list == next.promptsByPool.end())
        return;
    const auto found = std::find_if(list->begin(), list->end(),
                                    [&prompt](const JournalPrompt& p) { return p.id() == prompt.id(); });
    if (found == list->end())
        return;
    *found = prompt;
    commit(std::move(next), {prompt.poolId()}, false, false);
}

void PromptNotifier::deletePrompt(const QString& poolId, const QString& promptId)
{
    PromptState next = state();
    const auto list = next.promptsByPool.find(poolId);
    if (list == next.promptsByPool.end())
        return;
    // removeIf returns how many prompts went; zero means the id was not listed, and nothing is
    // written.
    if (list->removeIf([&promptId](const JournalPrompt& p) { return p.id() == promptId; }) == 0)
        return;
    commit(std::move(next), {poolId}, false, false);
}

std::optional<JournalPrompt> PromptNotifier::getNextPrompt(const QString& poolId)
{
    const std::optional<PromptPool> pool = state().pool(poolId);
    if (!pool)
        return std::nullopt;
    // choosePrompt sees only the readable prompts and the pool's readable cycle, which is empty
    // when the pool has none.
    const std::optional<PromptChoice> choice =
        choosePrompt(*pool, state().promptsByPool.value(poolId), state().usedPromptIds.value(poolId), clock_.now(),
                     *random_);
    if (!choice)
        return std::nullopt;

    PromptState next = state();
    // Each optional of the choice applies only when set. The cursor moves through copyWith, and a
    // new cycle replaces the pool's ids rather than adding to them.
    if (choice->nextPosition) {
        for (PromptPool& listed : next.pools) {
            if (listed.id() == poolId)
                listed = listed.copyWith({.currentPosition = *choice->nextPosition}, clock_);
        }
    }
    if (choice->usedIds)
        next.usedPromptIds.insert(poolId, *choice->usedIds);
    // The marked prompt replaces its listed copy by id, so the returned value and the state agree.
    const JournalPrompt delivered = choice->prompt.markUsed(clock_);
    for (JournalPrompt& listed : next.promptsByPool[poolId]) {
        if (listed.id() == delivered.id())
            listed = delivered;
    }
    // The cursor or cycle and the prompt's delivery record go to the store in one append.
    commit(std::move(next), {poolId}, choice->nextPosition.has_value(), choice->usedIds.has_value());
    return delivered;
}

QString PromptNotifier::exportPoolAsJson(const QString& poolId) const
{
    const std::optional<PromptPool> pool = state().pool(poolId);
    if (!pool)
        throw Error(QStringLiteral("The prompt pool is gone."));
    // Only readable prompts go into the document; unread elements stored for the pool are left
    // out.
    return poolDocument(*pool, state().promptsByPool.value(poolId));
}

PromptPool PromptNotifier::importFromJson(const QString& text)
{
    // readPoolDocument may throw before addPool, in which case neither state nor store changes.
    const ImportedPool imported = readPoolDocument(text, clock_);
    addPool(imported.pool, imported.prompts);
    return imported.pool;
}

std::optional<PromptPool> PromptNotifier::loadStarterPack(const QString& key)
{
    const StarterPack* pack = findStarterPack(key);
    if (!pack)
        return std::nullopt;
    // A starter pool uses randomNoRepeat, is enabled and has priority 0. Its prompts keep the
    // pack's order, each with weight 1.0 and no cooldown.
    const PromptPool pool =
        PromptPool::create(pack->name, pack->description, DeliveryMode::randomNoRepeat, true, 0, clock_);
    QList<JournalPrompt> prompts;
    prompts.reserve(pack->prompts.size());
    for (const StarterPackPrompt& packPrompt : pack->prompts)
        prompts.append(JournalPrompt::create(pool.id(), packPrompt.text, packPrompt.category, 1.0, std::nullopt, clock_));
    addPool(pool, prompts);
    return pool;
}

} // namespace penwick
