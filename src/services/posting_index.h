#pragma once
// PostingIndex: the posting lists of the "search_index" store held decoded in memory, with the
// words each entry is posted under, so that re-indexing one entry touches only its own lists and
// prefix matching is a range walk instead of a walk over every key.

#include "core/storage/store.h"
#include "services/store_version.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace penwick {

// The store changes of one indexing operation, gathered before anything is written.
struct PostingChanges {
    QHash<QString, QStringList> lists;         // word -> its new ids; an empty list deletes the word's key
    QHash<QString, QSet<QString>> entryWords;  // entry id -> every word it is posted under afterwards
    QList<std::pair<StoreKey, Value>> puts;    // other keys to write with the lists
    QList<StoreKey> deletes;                   // other keys to delete with the emptied words
};

// Contract: mirrors every text key "w:" + word of one store as word -> ids, and the reverse
// entry id -> words. Loaded from the store on first use, and loaded again whenever the store
// was changed other than through apply() or clear() of the mirror. One mirror per store, shared
// by whoever asks forStore for it. A value under a "w:" key that is not a list of texts makes
// loading fail with StoreError.
class PostingIndex {
public:
    static constexpr const char* kWordPrefix = "w:";

    // The mirror of store, shared with every other caller for the same store.
    static std::shared_ptr<PostingIndex> forStore(Store& store);

    explicit PostingIndex(Store& store) : store_(store) {}

    // The ids posted under word; empty when the word has no list.
    QStringList postings(const QString& word);
    // Whether id is the last one posted under word.
    bool isLastPosted(const QString& word, const QString& id);
    // Calls visit(word, ids) for every word longer than prefix that starts with it, in key order.
    template <class Visit>
    void forEachExtension(const QString& prefix, Visit&& visit)
    {
        sync();
        for (auto it = postings_.upper_bound(prefix); it != postings_.end() && it->first.startsWith(prefix); ++it)
            visit(it->first, it->second);
    }
    // The words whose lists hold entryId.
    QSet<QString> wordsOf(const QString& entryId);

    // Writes the lists and the other puts in one write, then deletes the emptied words and the
    // other deletions in a second, and mirrors the result; entryWords must describe the lists
    // as changed. A StoreError leaves the mirror to be loaded again from the store.
    void apply(const PostingChanges& changes);
    // Empties the store.
    void clear();

private:
    void sync();
    void load();

    Store& store_;
    bool loaded_ = false;
    StoreVersion version_;
    std::map<QString, QStringList> postings_;
    QHash<QString, QSet<QString>> wordsByEntry_;
};

} // namespace penwick
