/*
 * Keeps one in-memory mirror per store of the search index, whose keys kWordPrefix + word hold the
 * text list of ids of entries containing that word. Ids get dense ordinals, and each id's encoding
 * is cached once, so encoder writes a list by copying bytes. words_ owns each word's ordinal list
 * and WordRef points into it. sorted_ orders the words whose list is non-empty, and wordsByEntry_
 * lists the words posted for each ordinal. Readers call sync, which reloads when the store's
 * version differs from the one recorded after this object's last write.
 */
#include "services/posting_index.h"

#include "core/storage/frame_format.h"
#include "core/storage/little_endian.h"
#include "core/storage/store_error.h"
#include "core/storage/value_format.h"
#include "services/per_store.h"
#include "services/tokenizer.h"

#include <cstring>
#include <limits>
#include <unordered_set>

namespace penwick {

namespace {

// The encoding of the usual id (a UUID) in a list: its length, then its 36 characters.
constexpr std::size_t kUuidEncodedLength = valueformat::kCountSize + 36;
constexpr std::size_t kListHeaderSize = valueformat::kTypeByteSize + valueformat::kCountSize;

// The bytes of the frame that writes a word's list, of listBytes encoded; words are nearly
// always ASCII, so their length stands for their UTF-8 bytes.
std::size_t listFrameSize(const QString& word, std::size_t listBytes)
{
    return frameformat::textKeyFrameSize(std::strlen(PostingIndex::kWordPrefix) + std::size_t(word.size()), listBytes);
}

} // namespace

std::shared_ptr<PostingIndex> PostingIndex::forStore(Store& store)
{
    return PerStore<PostingIndex>::shared(store, [&] { return std::make_shared<PostingIndex>(store); });
}

PostingIndex::Ordinal PostingIndex::ordinalOf(const QString& id)
{
    sync();
    return number(id);
}

// Does not sync; ordinalOf and load call it when they are current. A new id gets the next ordinal,
// and its text, encoding and empty word list all sit at that index. Ordinals stop one below the
// type's maximum with StoreError.
PostingIndex::Ordinal PostingIndex::number(const QString& id)
{
    if (const auto it = ordinals_.find(id); it != ordinals_.end())
        return it->second;
    if (ids_.size() >= std::numeric_limits<Ordinal>::max())
        throw StoreError(QStringLiteral("The search index cannot number more than %1 entries.").arg(ids_.size()));
    const Ordinal ordinal = Ordinal(ids_.size());
    // A leading 0 makes id k's bytes [starts[k], starts[k + 1]). Ids encoding to 40 and 12 bytes
    // give {0, 40, 52}.
    if (encodedStarts_.empty())
        encodedStarts_.push_back(0);
    valueformat::encodeText(id, encodedIds_);
    encodedStarts_.push_back(encodedIds_.size());
    ids_.push_back(id);
    wordsByEntry_.emplace_back();
    ordinals_.emplace(id, ordinal);
    return ordinal;
}

std::optional<PostingIndex::Ordinal> PostingIndex::findOrdinal(const QString& id)
{
    sync();
    if (const auto it = ordinals_.find(id); it != ordinals_.end())
        return it->second;
    return std::nullopt;
}

// An unknown word is not added and gets a shared empty list.
const PostingIndex::Postings& PostingIndex::postings(QStringView word)
{
    static const Postings none;
    sync();
    const auto it = words_.find(word);
    return it == words_.end() ? none : it->second.ids;
}

const std::vector<PostingIndex::WordRef>& PostingIndex::wordsOf(Ordinal ordinal)
{
    sync();
    return wordsByEntry_[ordinal];
}

// Lowercases the text, cuts each word to maxLength and adds unknown words with empty lists, which
// stay out of sorted_. seenIn holds this call's number, so "Tea tea TEA" yields one WordRef.
std::vector<PostingIndex::WordRef> PostingIndex::wordsOfText(const QString& text, qsizetype maxLength)
{
    sync();
    const quint64 call = ++textsSeen_;
    std::vector<WordRef> found;
    forEachWord(text.toLower(), [&](QStringView word) {
        const QStringView cut = word.left(maxLength);
        auto it = words_.find(cut);
        if (it == words_.end())
            it = words_.emplace(cut.toString(), Word()).first;
        if (it->second.seenIn == call)
            return;
        it->second.seenIn = call;
        found.push_back(&*it);
    });
    return found;
}

std::size_t PostingIndex::encodedSize(const Postings& ids) const
{
    std::size_t size = kListHeaderSize;
    for (const Ordinal ordinal : ids)
        size += encodedStarts_[ordinal + 1] - encodedStarts_[ordinal];
    return size;
}

// The returned function holds this index and ids by reference, so both must stay alive and
// unchanged until the store runs it. It writes the type byte, the count as a little-endian 32-bit
// number, then each id's cached bytes, into exactly encodedSize bytes.
Store::EncodedValue PostingIndex::encoder(const Postings& ids) const
{
    return [this, &ids](ByteBuffer& out) {
        char* to = out.appendSpace(encodedSize(ids));
        char* const start = to;
        *to++ = char(valueformat::typeByte(Value::Type::TextList));
        littleendian::writeUint32(to, std::uint32_t(ids.size()));
        to += valueformat::kCountSize;
        const char* encoded = encodedIds_.data();
        for (const Ordinal ordinal : ids) {
            const std::size_t from = encodedStarts_[ordinal];
            const std::size_t length = encodedStarts_[ordinal + 1] - from;
            if (length == kUuidEncodedLength)
                std::memcpy(to, encoded + from, kUuidEncodedLength);  // a fixed size: copied inline
            else
                std::memcpy(to, encoded + from, length);
            to += length;
        }
        out.commit(std::size_t(to - start));
    };
}

// An emptied list deletes its key, and any other list is put; expected sums the frames as a size
// hint to putAll. The store is written first and the mirror only after both writes succeed.
// Recording version_ then keeps sync from reloading the index's own writes.
void PostingIndex::apply(const Changes& changes)
{
    sync();
    const QString prefix(kWordPrefix);
    std::vector<std::pair<StoreKey, Store::EncodedValue>> puts;
    QList<StoreKey> deletes;
    std::size_t expected = 0;
    for (const auto& [word, ids] : changes.lists) {
        if (ids.empty()) {
            deletes.append(prefix + word->first);
        } else {
            puts.emplace_back(prefix + word->first, encoder(ids));
            expected += listFrameSize(word->first, encodedSize(ids));
        }
    }
    deletes.append(changes.deletes);

    try {
        if (!puts.empty() || !changes.puts.isEmpty())
            store_->putAll(changes.puts, puts, expected);
        if (!deletes.isEmpty())
            store_->deleteAll(deletes);
    } catch (...) {
        loaded_ = false;  // the store may hold the first write without the second
        throw;
    }
    for (const auto& [word, ids] : changes.lists)
        setList(word, ids);
    for (const auto& [ordinal, words] : changes.entryWords)
        wordsByEntry_[ordinal] = words;
    version_ = StoreVersion::of(*store_);
}

// Keeps sorted_ equal to the set of words with non-empty lists: a word joins it when it gains its
// first id and leaves when its list empties.
void PostingIndex::setList(WordRef word, Postings ids)
{
    if (ids.empty())
        sorted_.erase(word);
    else if (word->second.ids.empty())
        sorted_.insert(word);
    word->second.ids = std::move(ids);
}

void PostingIndex::clear()
{
    store_->clear();
    reset();
    loaded_ = true;
    version_ = StoreVersion::of(*store_);
}

void PostingIndex::postNew(Ordinal ordinal, const std::vector<WordRef>& words)
{
    std::vector<WordRef>& posted = wordsByEntry_[ordinal];
    // Two records carrying the same id: the second adds only the words the first lacked.
    const std::unordered_set<WordRef> already(posted.begin(), posted.end());
    for (const WordRef word : words) {
        if (already.contains(word))
            continue;
        if (word->second.ids.empty())
            sorted_.insert(word);
        word->second.ids.push_back(ordinal);
        posted.push_back(word);
    }
}

void PostingIndex::writeBuilt(const QList<std::pair<StoreKey, Value>>& puts)
{
    putListsFrom(puts, sorted_.begin(), std::numeric_limits<std::size_t>::max());
}

// Writes words from `from` onwards in sorted_ order, together with puts, until the expected bytes
// reach maxBytes. At least one list always goes, so with maxBytes 1000, lists of 600 and 600 bytes
// are both written (1200). Returns the first word not written.
PostingIndex::SortedWords::const_iterator PostingIndex::putListsFrom(const QList<std::pair<StoreKey, Value>>& puts,
                                                                      SortedWords::const_iterator from,
                                                                      std::size_t maxBytes)
{
    const QString prefix(kWordPrefix);
    std::vector<std::pair<StoreKey, Store::EncodedValue>> lists;
    std::size_t expected = 0;
    auto it = from;
    for (; it != sorted_.end() && (lists.empty() || expected < maxBytes); ++it) {
        const WordRef word = *it;
        lists.emplace_back(prefix + word->first, encoder(word->second.ids));
        expected += listFrameSize(word->first, encodedSize(word->second.ids));
    }
    try {
        store_->putAll(puts, lists, expected);
    } catch (...) {
        loaded_ = false;
        throw;
    }
    version_ = StoreVersion::of(*store_);
    return it;
}

// The store and this mirror are emptied before the swap, and reset's generation bump turns away
// slices of any earlier build. The returned generation is the token that writeBuiltSlice then
// expects.
quint64 PostingIndex::adoptBuilt(PostingIndex&& built)
{
    store_->clear();
    reset();
    // The tables move whole: the words keep their addresses, and with them every WordRef.
    std::swap(ids_, built.ids_);
    std::swap(encodedIds_, built.encodedIds_);
    std::swap(encodedStarts_, built.encodedStarts_);
    std::swap(ordinals_, built.ordinals_);
    std::swap(wordsByEntry_, built.wordsByEntry_);
    std::swap(words_, built.words_);
    std::swap(sorted_, built.sorted_);
    // The words remember the last text that met them by the builder's count of texts.
    std::swap(textsSeen_, built.textsSeen_);
    loaded_ = true;
    version_ = StoreVersion::of(*store_);
    return generation_;
}

// Refuses when a reload, a reset or another writer came in between, since sorted_ or the store
// would no longer match this rebuild. It resumes after the word `after`, which is moved to the
// last word written. It returns true once every list is stored.
bool PostingIndex::writeBuiltSlice(quint64 generation, const QList<std::pair<StoreKey, Value>>& puts, QString& after,
                                   std::size_t maxBytes)
{
    if (!loaded_ || generation != generation_ || version_ != StoreVersion::of(*store_)) {
        throw StoreError(QStringLiteral("The search index in the store \"%1\" was changed from elsewhere while it "
                                        "was being rebuilt.")
                             .arg(store_->name()));
    }
    const auto from = sorted_.upper_bound(QStringView(after));
    const auto next = putListsFrom(puts, from, maxBytes);
    if (next != from)
        after = (*std::prev(next))->first;
    return next == sorted_.end();
}

// An index without a store never loads.
void PostingIndex::sync()
{
    if (store_ && (!loaded_ || version_ != StoreVersion::of(*store_)))
        load();
}

void PostingIndex::reset()
{
    ++generation_;
    ids_.clear();
    encodedIds_.clear();
    encodedStarts_.clear();
    ordinals_.clear();
    wordsByEntry_.clear();
    sorted_.clear();
    words_.clear();
}

// Rebuilds the mirror from every prefixed key, skipping nulls and empty lists. Ordinals follow key
// order, then list order. A list that is not a text list throws, leaving loaded_ false so the next
// call tries again. A word's ids are posted together, so comparing with the last posted word finds
// a repeat.
void PostingIndex::load()
{
    loaded_ = false;
    reset();
    const QString prefix(kWordPrefix);
    for (const StoreKey& key : store_->keys()) {
        if (!key.isText() || !key.text().startsWith(prefix))
            continue;
        const Value value = store_->get(key);
        if (value.isNull())
            continue;
        if (!value.isTextList()) {
            throw StoreError(QStringLiteral("The posting list \"%1\" in the store \"%2\" is not a list of texts; "
                                            "clear the search index to rebuild it.")
                                 .arg(key.text(), store_->name()));
        }
        const QStringList ids = value.toTextList();
        if (ids.isEmpty())
            continue;
        const WordRef word = &*words_.emplace(key.text().mid(prefix.size()), Word()).first;
        Postings& list = word->second.ids;
        list.reserve(std::size_t(ids.size()));
        for (const QString& id : ids) {
            const Ordinal ordinal = number(id);
            list.push_back(ordinal);
            std::vector<WordRef>& posted = wordsByEntry_[ordinal];
            if (posted.empty() || posted.back() != word)  // an id listed twice is posted under the word once
                posted.push_back(word);
        }
        sorted_.insert(word);
    }
    loaded_ = true;
    version_ = StoreVersion::of(*store_);
}

} // namespace penwick
