#include "services/posting_index.h"

#include "core/storage/store_error.h"
#include "services/tokenizer.h"

#include <QByteArray>

#include <cstring>
#include <limits>
#include <unordered_set>

namespace penwick {

namespace {

constexpr std::uint8_t kTextListType = 9;  // the store's type byte of a list of texts
constexpr std::size_t kFrameOverhead = 16;  // length, key type and size, "w:", checksum
constexpr std::size_t kUuidEncodedLength = 4 + 36;  // the length field and the text of the usual id

void appendUint32(std::string& out, std::uint32_t v)
{
    const char le[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.append(le, 4);
}

} // namespace

std::shared_ptr<PostingIndex> PostingIndex::forStore(Store& store)
{
    static std::unordered_map<const Store*, std::weak_ptr<PostingIndex>> mirrors;
    for (auto it = mirrors.begin(); it != mirrors.end();) {
        if (it->second.expired())
            it = mirrors.erase(it);
        else
            ++it;
    }
    if (auto it = mirrors.find(&store); it != mirrors.end())
        return it->second.lock();
    auto mirror = std::make_shared<PostingIndex>(store);
    mirrors[&store] = mirror;
    return mirror;
}

PostingIndex::Ordinal PostingIndex::ordinalOf(const QString& id)
{
    sync();
    return number(id);
}

PostingIndex::Ordinal PostingIndex::number(const QString& id)
{
    if (const auto it = ordinals_.find(id); it != ordinals_.end())
        return it->second;
    if (ids_.size() >= std::numeric_limits<Ordinal>::max())
        throw StoreError(QStringLiteral("The search index cannot number more than %1 entries.").arg(ids_.size()));
    const QByteArray utf8 = id.toUtf8();
    const Ordinal ordinal = Ordinal(ids_.size());
    if (encodedStarts_.empty())
        encodedStarts_.push_back(0);
    appendUint32(encodedIds_, std::uint32_t(utf8.size()));
    encodedIds_.append(utf8.constData(), std::size_t(utf8.size()));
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
    std::size_t size = 5;
    for (const Ordinal ordinal : ids)
        size += encodedStarts_[ordinal + 1] - encodedStarts_[ordinal];
    return size;
}

Store::EncodedValue PostingIndex::encoder(const Postings& ids) const
{
    return [this, &ids](ByteBuffer& out) {
        char* to = out.appendSpace(encodedSize(ids));
        char* const start = to;
        *to++ = char(kTextListType);
        const std::uint32_t count = std::uint32_t(ids.size());
        for (int i = 0; i < 4; ++i)
            *to++ = char((count >> (8 * i)) & 0xFF);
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
            expected += kFrameOverhead + std::size_t(word->first.size()) + encodedSize(ids);
        }
    }
    deletes.append(changes.deletes);

    try {
        if (!puts.empty() || !changes.puts.isEmpty())
            store_.putAll(changes.puts, puts, expected);
        if (!deletes.isEmpty())
            store_.deleteAll(deletes);
    } catch (...) {
        loaded_ = false;  // the store may hold the first write without the second
        throw;
    }
    for (const auto& [word, ids] : changes.lists)
        setList(word, ids);
    for (const auto& [ordinal, words] : changes.entryWords)
        wordsByEntry_[ordinal] = words;
    version_ = StoreVersion::of(store_);
}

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
    store_.clear();
    reset();
    loaded_ = true;
    version_ = StoreVersion::of(store_);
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
    const QString prefix(kWordPrefix);
    std::vector<std::pair<StoreKey, Store::EncodedValue>> lists;
    lists.reserve(sorted_.size());
    std::size_t expected = 0;
    for (const WordRef word : sorted_) {
        lists.emplace_back(prefix + word->first, encoder(word->second.ids));
        expected += kFrameOverhead + std::size_t(word->first.size()) + encodedSize(word->second.ids);
    }
    try {
        store_.putAll(puts, lists, expected);
    } catch (...) {
        loaded_ = false;
        throw;
    }
    version_ = StoreVersion::of(store_);
}

void PostingIndex::sync()
{
    if (!loaded_ || version_ != StoreVersion::of(store_))
        load();
}

void PostingIndex::reset()
{
    ids_.clear();
    encodedIds_.clear();
    encodedStarts_.clear();
    ordinals_.clear();
    wordsByEntry_.clear();
    sorted_.clear();
    words_.clear();
}

void PostingIndex::load()
{
    loaded_ = false;
    reset();
    const QString prefix(kWordPrefix);
    for (const StoreKey& key : store_.keys()) {
        if (!key.isText() || !key.text().startsWith(prefix))
            continue;
        const Value value = store_.get(key);
        if (value.isNull())
            continue;
        if (!value.isTextList()) {
            throw StoreError(QStringLiteral("The posting list \"%1\" in the store \"%2\" is not a list of texts; "
                                            "clear the search index to rebuild it.")
                                 .arg(key.text(), store_.name()));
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
    version_ = StoreVersion::of(store_);
}

} // namespace penwick
