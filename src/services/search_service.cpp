#include "services/search_service.h"

#include "core/storage/storage_service.h"
#include "services/entry_cache.h"
#include "services/posting_index.h"
#include "services/tokenizer.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

namespace penwick {

namespace {

constexpr qsizetype kSnippetRadius = 70;
constexpr qsizetype kSnippetWholeLength = 150;
const QString kEllipsis = QStringLiteral("...");
const QString kMetaPrefix = QStringLiteral("meta:");

// The form a word takes as the tail of a posting key.
QString indexedWord(const QString& word)
{
    return word.left(SearchService::kMaxIndexedWordLength);
}

// Moves a cut position off the middle of a surrogate pair: forward for an end, back for a start.
qsizetype cutBetweenCharacters(const QString& text, qsizetype position, bool isEnd)
{
    if (position <= 0 || position >= text.size())
        return position;
    if (text.at(position).isLowSurrogate() && text.at(position - 1).isHighSurrogate())
        return isEnd ? position + 1 : position - 1;
    return position;
}

} // namespace

// The store changes one operation makes, built up in place: the new content of every posting
// list it touches and the words each entry it touches ends up posted under.
struct SearchService::IndexChanges : PostingChanges {
    // The list of word as this operation leaves it so far, to change in place.
    QStringList& listFor(PostingIndex& index, const QString& word)
    {
        auto it = lists.find(word);
        if (it == lists.end())
            it = lists.insert(word, index.postings(word));
        return *it;
    }
    // The words entryId is posted under as this operation leaves them so far.
    QSet<QString>& wordsFor(PostingIndex& index, const QString& entryId)
    {
        auto it = entryWords.find(entryId);
        if (it == entryWords.end())
            it = entryWords.insert(entryId, index.wordsOf(entryId));
        return *it;
    }
};

SearchService::SearchService(StorageService& storage)
    : storage_(storage), index_(PostingIndex::forStore(storage.searchIndexBox())),
      entries_(EntryCache::forStore(storage.entriesBox()))
{
}

SearchService::~SearchService() = default;

void SearchService::indexEntry(const JournalEntry& entry)
{
    // Taking the id out of a list and appending it again leaves the list as it was when the id
    // was last already: those lists are neither touched nor written.
    QSet<QString> staysLast;
    const QSet<QString> posted = index_->wordsOf(entry.id());
    for (const QString& word : indexedWords(entry)) {
        if (posted.contains(word) && index_->isLastPosted(word, entry.id()))
            staysLast.insert(word);
    }
    IndexChanges changes;
    removePostings(entry.id(), changes, staysLast);
    indexSingleEntry(entry, changes);
    index_->apply(changes);
}

void SearchService::removeFromIndex(const QString& entryId)
{
    IndexChanges changes;
    removePostings(entryId, changes, {});
    index_->apply(changes);
}

void SearchService::buildIndex()
{
    index_->clear();
    IndexChanges changes;
    std::exception_ptr failure;
    for (const StoreKey& key : storage_.entriesBox().keys()) {
        try {
            if (const std::optional<JournalEntry> entry = entries_->entryAt(key))
                indexSingleEntry(*entry, changes);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    index_->apply(changes);
    if (failure)
        std::rethrow_exception(failure);
}

QList<SearchResult> SearchService::search(const QString& query, const SearchFilters& filters)
{
    if (query.trimmed().isEmpty())
        return {};
    const QStringList tokens = tokenize(query);
    if (tokens.isEmpty())
        return {};

    QList<QString> ids;  // in order of first scoring
    QList<double> scores;
    QHash<QString, qsizetype> positions;
    const auto add = [&](const QStringList& postings, double points) {
        for (const QString& id : postings) {
            auto it = positions.constFind(id);
            if (it == positions.constEnd()) {
                it = positions.insert(id, ids.size());
                ids.append(id);
                scores.append(0.0);
            }
            scores[*it] += points;
        }
    };
    for (const QString& token : tokens) {
        const QString word = indexedWord(token);
        add(index_->postings(word), 1.0);
        index_->forEachExtension(word, [&](const QString&, const QStringList& postings) { add(postings, 0.5); });
    }
    if (ids.isEmpty())
        return {};

    struct Hit {
        JournalEntry entry;
        double score;
    };
    QList<Hit> hits;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        std::optional<JournalEntry> entry = entries_->entryAt(StoreKey(ids[i]));
        if (!entry || !passes(*entry, filters))
            continue;
        hits.append(Hit{std::move(*entry), scores[i] / double(tokens.size())});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.entry.createdAt() > b.entry.createdAt();
    });

    QList<SearchResult> results;
    for (qsizetype i = 0; i < std::min(hits.size(), kMaxResults); ++i) {
        const JournalEntry& entry = hits[i].entry;
        results.append(SearchResult(entry.journalId(), entry.title(), buildSnippet(entry, tokens), hits[i].score,
                                    entry.createdAt()));
    }
    return results;
}

QList<JournalEntry> SearchService::getAllEntries()
{
    return entries_->all();
}

void SearchService::removePostings(const QString& entryId, IndexChanges& changes, const QSet<QString>& keep)
{
    QSet<QString>& words = changes.wordsFor(*index_, entryId);
    for (auto it = words.begin(); it != words.end();) {
        if (keep.contains(*it)) {
            ++it;
            continue;
        }
        changes.listFor(*index_, *it).removeOne(entryId);
        it = words.erase(it);
    }
    changes.deletes.append(kMetaPrefix + entryId);
}

QStringList SearchService::indexedWords(const JournalEntry& entry)
{
    QString text = entry.title() + QLatin1Char(' ');
    if (entry.plainText())
        text += *entry.plainText() + QLatin1Char(' ');
    for (const QString& tag : entry.tags())
        text += tag + QLatin1Char(' ');
    return distinctWords(text, kMaxIndexedWordLength);
}

void SearchService::indexSingleEntry(const JournalEntry& entry, IndexChanges& changes)
{
    QSet<QString>& posted = changes.wordsFor(*index_, entry.id());
    for (const QString& word : indexedWords(entry)) {
        if (posted.contains(word))
            continue;
        changes.listFor(*index_, word).append(entry.id());
        posted.insert(word);
    }

    const StoreKey metaKey(kMetaPrefix + entry.id());
    changes.deletes.removeAll(metaKey);
    changes.puts.append({metaKey, Value(ValueMap{{"journalId", entry.journalId()},
                                                 {"title", entry.title()},
                                                 {"date", entry.createdAt().toIso8601()}})});
}

bool SearchService::passes(const JournalEntry& entry, const SearchFilters& filters)
{
    if (filters.journalId() && entry.journalId() != *filters.journalId())
        return false;
    if (filters.dateFrom() && entry.createdAt() < *filters.dateFrom())
        return false;
    if (filters.dateTo() && entry.createdAt() > filters.dateTo()->addMicroseconds(LocalDateTime::kMicrosPerDay))
        return false;
    if (!filters.tags().isEmpty()) {
        const bool tagged = std::any_of(entry.tags().begin(), entry.tags().end(),
                                        [&](const QString& tag) { return filters.tags().contains(tag); });
        if (!tagged)
            return false;
    }
    return true;
}

QString SearchService::buildSnippet(const JournalEntry& entry, const QStringList& tokens)
{
    const QString source = entry.plainText() ? *entry.plainText() : entry.title();
    if (source.isEmpty())
        return {};
    const QString lowered = source.toLower();
    qsizetype first = -1;
    for (const QString& token : tokens) {
        const qsizetype at = lowered.indexOf(token);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    if (first < 0) {
        if (source.size() <= kSnippetWholeLength)
            return source;
        return source.left(cutBetweenCharacters(source, kSnippetWholeLength, true)) + kEllipsis;
    }
    const qsizetype start = cutBetweenCharacters(source, std::clamp<qsizetype>(first - kSnippetRadius, 0, source.size()), false);
    const qsizetype end = cutBetweenCharacters(source, std::clamp<qsizetype>(first + kSnippetRadius, 0, source.size()), true);
    QString snippet;
    if (start > 0)
        snippet += kEllipsis;
    snippet += source.mid(start, end - start).trimmed();
    if (end < source.size())
        snippet += kEllipsis;
    return snippet;
}

} // namespace penwick
