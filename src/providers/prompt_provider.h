#pragma once
// The user's prompt pools: PromptNotifier holds every pool with its prompts, the selected pool
// and the no-repeat bookkeeping, loads them from the "prompts" store, writes every change
// there, and delivers the next prompt of a pool.

#include "core/random/random_source.h"
#include "core/state/notifier.h"
#include "core/storage/value.h"
#include "core/time/clock.h"
#include "models/journal_prompt.h"
#include "models/prompt_pool.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace penwick {

class StorageService;

// The state value of PromptNotifier. pools is always sorted by ascending priority (ties keep
// the order they had); promptsByPool lists each pool's prompts in the order they were added;
// usedPromptIds holds, per pool, the ids delivered in the current no-repeat cycle, in delivery
// order.
struct PromptState {
    QList<PromptPool> pools;
    QHash<QString, QList<JournalPrompt>> promptsByPool;
    std::optional<QString> selectedPoolId;
    QMap<QString, QStringList> usedPromptIds;
    bool isLoading = false;

    // The pool whose id is selectedPoolId; none when nothing is selected or it is not listed.
    std::optional<PromptPool> selectedPool() const;
    // The selected pool's prompts; empty without a selected pool.
    QList<JournalPrompt> selectedPoolPrompts() const;
    // The listed pool with the id; none when there is none.
    std::optional<PromptPool> pool(const QString& poolId) const;
};

// Contract: the one holder of the prompt pools. The store "prompts" holds "pools" (the pool
// maps in list order), "prompts_" + pool id (that pool's prompt maps) and "used_prompt_ids"
// (pool id to the ids of the current no-repeat cycle).
//
// Every change writes the store first, all keys it touches in one append, and sets the state
// after the write: a StoreError reaches the caller with state and store as they were. Errors
// thrown for a refused change (a text too long, a pool that is not listed) are penwick::Error
// with a message for the user.
//
// Nothing stored is lost to a record that does not read: loadAll skips it with a logged
// warning, keeps its stored value and writes it back, unchanged and after the readable ones,
// whenever it writes the list or map it belongs to. A stored "pools", prompt list or
// "used_prompt_ids" that is not a list (a map) at all is kept as stored too: changes that would
// write over it are refused with an Error.
class PromptNotifier final : public Notifier<PromptState> {
public:
    // Loads at once. storage (initialised) and clock must outlive the notifier; random defaults
    // to a generator seeded from the system.
    PromptNotifier(StorageService& storage, const Clock& clock, std::unique_ptr<RandomSource> random = nullptr);
    ~PromptNotifier() override;

    // The starter pack keys in their fixed order.
    static QStringList starterPackNames();

    // Reads every pool and prompt; never throws. The selection stays as it is.
    void loadAll();

    // A new pool with an empty prompt list, selected; returns it.
    PromptPool createPool(const QString& name, const std::optional<QString>& description, DeliveryMode mode,
                          bool enabled, qint64 priority);
    // Replaces the listed pool with pool's id and re-sorts; a pool that is not listed changes nothing.
    void updatePool(const PromptPool& pool);
    // Removes the pool, its prompts and its no-repeat cycle, and clears the selection when it
    // was the selected pool.
    void deletePool(const QString& poolId);
    void togglePoolEnabled(const QString& poolId);
    void selectPool(const QString& poolId);

    // A new prompt appended to the pool's list; returns it. Throws Error for a pool that is not
    // listed, a text over JournalPrompt::kMaxTextLength, or a pool holding PromptPool::kMaxPrompts.
    JournalPrompt addPrompt(const QString& poolId, const QString& text, const std::optional<QString>& category,
                            double weight, std::optional<qint64> cooldownDays);
    // Replaces the prompt with prompt's id in the list of prompt.poolId; one that is not listed
    // changes nothing. Throws Error for a text over JournalPrompt::kMaxTextLength.
    void updatePrompt(const JournalPrompt& prompt);
    // Removes the prompt from the pool's list; its id stays in the no-repeat cycle.
    void deletePrompt(const QString& poolId, const QString& promptId);

    // Delivers the next prompt of the pool by its mode (see choosePrompt), marks it used and
    // returns it as marked, with the pool's cursor or no-repeat cycle moved on; none for a pool
    // that is not listed, is empty, or has every prompt on cooldown.
    std::optional<JournalPrompt> getNextPrompt(const QString& poolId);

    // The exchange document of the pool. Throws Error for a pool that is not listed.
    QString exportPoolAsJson(const QString& poolId) const;
    // Adds the pool of an exchange document, selected, and returns it. Throws PoolImportError
    // (nothing added) for a document that does not read.
    PromptPool importFromJson(const QString& text);
    // Adds a pool from the starter pack key, selected, and returns it; none, changing nothing,
    // for a key that names no pack.
    std::optional<PromptPool> loadStarterPack(const QString& key);

private:
    // Writes the store keys of next that differ from the current state (pools, the prompt lists
    // of changedPrompts, the no-repeat map) in one append, then sets next.
    void commit(PromptState next, const QStringList& changedPrompts, bool poolsChanged, bool usedChanged);
    void addPool(const PromptPool& pool, const QList<JournalPrompt>& prompts);
    Value poolsValue(const QList<PromptPool>& pools) const;
    Value promptsValue(const QString& poolId, const QList<JournalPrompt>& prompts) const;
    Value usedValue(const QMap<QString, QStringList>& used) const;
    static void sortPools(QList<PromptPool>& pools);

    StorageService& storage_;
    const Clock& clock_;
    std::unique_ptr<RandomSource> random_;

    // What loadAll could not read, kept to be written back as it was stored.
    ValueList unreadPools_;
    QHash<QString, ValueList> unreadPrompts_;
    ValueMap unreadUsedIds_;
    // Stored values that are not a list or a map at all; writing over them is refused.
    bool poolsUnreadable_ = false;
    bool usedIdsUnreadable_ = false;
    QSet<QString> unreadablePromptLists_;
};

} // namespace penwick
