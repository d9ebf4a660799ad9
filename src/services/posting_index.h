#pragma once
// PostingIndex: the posting lists of the "search_index" store held in memory as lists of entry
// numbers, with the words each entry is posted under, so that re-indexing one entry touches
// only its own lists, prefix matching is a range walk instead of a walk over every key, and a
// list is written straight from its numbers without making a text of each identifier.

#include "core/storage/store.h"
#include "services/store_version.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace penwick {

// Contract: mirrors every text key "w:" + word of one store as word -> the ids of its list, in
// list order, each id held as its number in a table of ids. Loaded from the store on first
// use, and loaded again whenever the store was changed other than through this mirror (apply,
// clear, writeBuilt, adoptBuilt, writeBuiltSlice), or after one of those failed. While adopted
// lists are still being written in slices, the mirror is ahead of the store. An index built in
// memory (default-constructed) has no store and never loads. One mirror per store, shared by whoever
// asks forStore for it. A value under a "w:" key that is not a list of texts makes loading fail
// with StoreError. Numbers and words, once known, stay in the tables until clear(); a word
// whose list is empty is absent from the store and from every answer.
class PostingIndex {
public:
    static constexpr const char* kWordPrefix = "w:";
    using Ordinal = quint32;
    using Postings = std::vector<Ordinal>;

    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(QStringView view) const noexcept { return qHash(view); }
    };
    struct ViewEqual {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
    };
    // A word and the entries posted under it. Its address stays the same until clear().
    struct Word {
        Postings ids;
        quint64 seenIn = 0;  // the last wordsOfText call that met the word
    };
    using Words = std::unordered_map<QString, Word, ViewHash, ViewEqual>;
    using WordRef = Words::value_type*;

    // The store changes of one operation, gathered before anything is written.
    struct Changes {
        std::unordered_map<WordRef, Postings> lists;               // a word's new ids; empty deletes its key
        std::unordered_map<Ordinal, std::vector<WordRef>> entryWords;  // the words an entry is left posted under
        QList<std::pair<StoreKey, Value>> puts;                     // other keys to write with the lists
        QList<StoreKey> deletes;                                    // other keys to delete with the emptied words
    };

    // The mirror of store, shared with every other caller for the same store.
    static std::shared_ptr<PostingIndex> forStore(Store& store);

    explicit PostingIndex(Store& store) : store_(&store) {}
    // An index of no store, built in memory with ordinalOf, wordsOfText and postNew (on any one
    // thread at a time, since it touches no store) and handed to a store's mirror by adoptBuilt.
    PostingIndex() = default;

    // The number of id, given the next free one when the id is new.
    Ordinal ordinalOf(const QString& id);
    // The number of id; none when the id has none yet.
    std::optional<Ordinal> findOrdinal(const QString& id);
    const QString& idAt(Ordinal ordinal) const { return ids_[ordinal]; }
    // How many ids have numbers: every number is below it.
    Ordinal idCount() const { return Ordinal(ids_.size()); }

    // The ids posted under word; empty when the word has no list.
    const Postings& postings(QStringView word);
    // Calls visit(ids) for every word longer than prefix that starts with it, in key order.
    template <class Visit>
    void forEachExtension(QStringView prefix, Visit&& visit)
    {
        sync();
        for (auto it = sorted_.upper_bound(prefix); it != sorted_.end() && (*it)->first.startsWith(prefix); ++it)
            visit((*it)->second.ids);
    }
    // The words the entry numbered ordinal is posted under.
    const std::vector<WordRef>& wordsOf(Ordinal ordinal);
    // The distinct words of text as tokenize finds them, each cut to maxLength characters, in
    // order of first appearance; words new to the mirror are added with an empty list.
    std::vector<WordRef> wordsOfText(const QString& text, qsizetype maxLength);

    // Writes the changed lists and the other puts in one write, then deletes the emptied words
    // and the other deletions in a second, and mirrors the result; entryWords must describe the
    // lists as changed. A StoreError leaves the mirror to be loaded again from the store.
    void apply(const Changes& changes);

    // Empties the store and the mirror.
    void clear();
    // After clear(): appends the entry, posted nowhere yet, to the lists of words (distinct, as
    // wordsOfText gives them), in memory only, for writeBuilt to write.
    void postNew(Ordinal ordinal, const std::vector<WordRef>& words);
    // Writes every list built since clear() and the other puts, in one write.
    void writeBuilt(const QList<std::pair<StoreKey, Value>>& puts);

    // Empties the store and takes over the lists of built (an index of no store) as its own,
    // none of them written yet: the store gets them through writeBuiltSlice. Until the last
    // slice is written, the mirror answers with lists the store does not hold yet, and changes
    // applied meanwhile are written whole, so that the slices still to come write them as changed.
    // Returns the generation the slices must find.
    quint64 adoptBuilt(PostingIndex&& built);
    // Writes the other puts and the lists of the words after the word `after` in key order, until
    // about maxBytes of lists are written (at least one list when any is left), in one write, and
    // moves after on to the last word written. Returns true when no word is left after it.
    // Throws StoreError when the mirror is no longer the one adopted (it was cleared, or loaded
    // again after a failed write or a change made past it) or when the write fails.
    bool writeBuiltSlice(quint64 generation, const QList<std::pair<StoreKey, Value>>& puts, QString& after,
                         std::size_t maxBytes);
    // Moves on whenever the mirror's tables are emptied or loaded afresh.
    quint64 generation() const { return generation_; }

private:
    struct WordOrder {
        using is_transparent = void;
        static QStringView view(QStringView v) { return v; }
        static QStringView view(const WordRef word) { return word->first; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const
        {
            return view(a).compare(view(b)) < 0;
        }
    };

    using SortedWords = std::set<WordRef, WordOrder>;

    void sync();
    void load();
    // Writes puts and the lists of the sorted words from from on, stopping once maxBytes of list
    // frames are gathered (at least one list when any is left); returns the first word not written.
    SortedWords::const_iterator putListsFrom(const QList<std::pair<StoreKey, Value>>& puts,
                                             SortedWords::const_iterator from, std::size_t maxBytes);
    Ordinal number(const QString& id);  // ordinalOf without the sync
    void reset();
    void setList(WordRef word, Postings ids);
    // The encoding of word's list under its key, as the store would encode it from texts.
    Store::EncodedValue encoder(const Postings& ids) const;
    std::size_t encodedSize(const Postings& ids) const;

    Store* store_ = nullptr;  // none for an index built in memory
    bool loaded_ = false;
    quint64 generation_ = 0;
    StoreVersion version_;

    std::vector<QString> ids_;                                       // by number
    ByteBuffer encodedIds_;                                          // each id as the store encodes a text in a list
    std::vector<std::size_t> encodedStarts_;                         // where each id's encoding starts; one past the end last
    std::unordered_map<QString, Ordinal, ViewHash, ViewEqual> ordinals_;
    std::vector<std::vector<WordRef>> wordsByEntry_;                  // by number

    Words words_;
    SortedWords sorted_;  // the words with a list, in key order
    quint64 textsSeen_ = 0;
};

} // namespace penwick
