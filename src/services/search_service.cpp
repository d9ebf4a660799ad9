/*
 * Keeps the search index in step with the entries and searches it. indexEntry and removeFromIndex
 * gather each changed posting list from the shared PostingIndex mirror into one Changes set and
 * hand it to apply. buildIndex clears the mirror, posts every entry in memory, then writes
 * everything once. search scores entry numbers from the mirror's lists, reads the entries through
 * the shared decoded-entry cache, filters and ranks them, and cuts a snippet around the first
 * match.
 */
#include "services/search_service.h"

#include "core/storage/storage_service.h"
#include "services/entry_cache.h"
#include "services/posting_index.h"
#include "services/tokenizer.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace penwick {

namespace {

// A snippet reaches up to this many characters on each side of the first match.
constexpr qsizetype kSnippetRadius = 70;
constexpr qsizetype kSnippetWholeLength = 150;
const QString kEllipsis = QStringLiteral("...");
const QString kMetaPrefix = QStringLiteral("meta:");

// The form a word takes as the tail of a posting key.
QString indexedWord(const QString& word)
{
    // Shorter words are kept whole; a 300-character word keeps its first 253.
    return word.left(SearchService::kMaxIndexedWordLength);
}

using Ordinal = PostingIndex::Ordinal;
using Postings = PostingIndex::Postings;
using WordRef = PostingIndex::WordRef;

// ids with the first occurrence of ordinal taken out.
Postings withoutEntry(const Postings& ids, Ordinal ordinal)
{
    Postings rest;
    // The spare slot lets indexEntry push the id back on without a reallocation.
    rest.reserve(ids.size() + 1);  // room for appending it again
    // Only the first occurrence goes; when ordinal is absent, the result is an unchanged copy.
    const auto at = std::find(ids.begin(), ids.end(), ordinal);
    rest.insert(rest.end(), ids.begin(), at);
    if (at != ids.end())
        rest.insert(rest.end(), at + 1, ids.end());
    return rest;
}

// Moves a cut position off the middle of a surrogate pair: forward for an end, back for a start.
qsizetype cutBetweenCharacters(const QString& text, qsizetype position, bool isEnd)
{
    if (position <= 0 || position >= text.size())
        return position;
    // A cut landing on a low surrogate that follows a high one would split a character, so an end
    // cut takes in the low half and a start cut takes in the high half.
    if (text.at(position).isLowSurrogate() && text.at(position - 1).isHighSurrogate())
        return isEnd ? position + 1 : position - 1;
    return position;
}

} // namespace

SearchService::SearchService(StorageService& storage)
    : storage_(storage), index_(PostingIndex::forStore(storage.searchIndexBox())),
      entries_(sharedEntryCache(storage.entriesBox()))
{
}

SearchService::~SearchService() = default;

void SearchService::indexEntry(const JournalEntry& entry)
{
    PostingIndex& index = *index_;
    const Ordinal ordinal = index.ordinalOf(entry.id());
    const std::vector<WordRef> words = index.wordsOfText(indexedText(entry), kMaxIndexedWordLength);
    // A set of the current words, so each old word can be checked for whether it still occurs.
    const std::unordered_set<WordRef> current(words.begin(), words.end());

    PostingIndex::Changes changes;
    // Words the entry no longer contains lose it; a list emptied this way has its key deleted by
    // apply.
    for (const WordRef word : index.wordsOf(ordinal)) {
        if (!current.contains(word))
            changes.lists.emplace(word, withoutEntry(word->second.ids, ordinal));
    }
    for (const WordRef word : words) {
        // Taking the id out of a list and appending it again leaves the list as it was when the
        // id was last already: those lists are neither touched nor written.
        const Postings& ids = word->second.ids;
        if (!ids.empty() && ids.back() == ordinal)
            continue;
        // Moves the id to the end: ids [4, 7, 9] with ordinal 7 become [4, 9, 7].
        Postings moved = withoutEntry(ids, ordinal);
        moved.push_back(ordinal);
        changes.lists.emplace(word, std::move(moved));
    }
    // The entry's word list must match the lists written above so that the mirror's wordsOf stays
    // right.
    changes.entryWords.emplace(ordinal, words);
    changes.puts.append(metaRecord(entry));
    index.apply(changes);
}

void SearchService::removeFromIndex(const QString& entryId)
{
    PostingIndex& index = *index_;
    PostingIndex::Changes changes;
    // An id that has never been numbered changes no list, but its meta record is still deleted.
    if (const std::optional<Ordinal> ordinal = index.findOrdinal(entryId)) {
        for (const WordRef word : index.wordsOf(*ordinal))
            changes.lists.emplace(word, withoutEntry(word->second.ids, *ordinal));
        changes.entryWords.emplace(*ordinal, std::vector<WordRef>());
    }
    changes.deletes.append(kMetaPrefix + entryId);
    index.apply(changes);
}

void SearchService::buildIndex()
{
    PostingIndex& index = *index_;
    index.clear();
    QList<std::pair<StoreKey, Value>> metaRecords;
    std::exception_ptr failure;
    for (const StoreKey& key : storage_.entriesBox().keys()) {
        try {
            // A read error stops the loop. The entries already posted are still written by
            // writeBuilt, and only after that is the error thrown again.
            if (const std::optional<JournalEntry> entry = entries_->recordAt(storage_.entriesBox(), key))
                indexSingleEntry(*entry, metaRecords);
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    index.writeBuilt(metaRecords);
    if (failure)
        std::rethrow_exception(failure);
}

void SearchService::clearIndex() { index_->clear(); }

void SearchService::indexSingleEntry(const JournalEntry& entry, QList<std::pair<StoreKey, Value>>& metaRecords)
{
    PostingIndex& index = *index_;
    // postNew expects an entry posted nowhere yet, which holds after clear as long as each key
    // gives a distinct entry id.
    index.postNew(index.ordinalOf(entry.id()), index.wordsOfText(indexedText(entry), kMaxIndexedWordLength));
    metaRecords.append(metaRecord(entry));
}

QList<SearchResult> SearchService::search(const QString& query, const SearchFilters& filters)
{
    if (query.trimmed().isEmpty())
        return {};
    const QStringList tokens = tokenize(query);
    if (tokens.isEmpty())
        return {};

    // Scores by entry number, in order of first scoring.
    PostingIndex& index = *index_;
    std::vector<Ordinal> ordinals;
    std::vector<double> scores;
    std::vector<qsizetype> positions;  // by entry number: where in ordinals, or -1
    const auto add = [&](const Postings& postings, double points) {
        for (const Ordinal ordinal : postings) {
            // Every entry number is below idCount, so one resize to idCount covers every ordinal
            // met afterwards.
            if (ordinal >= positions.size())
                positions.resize(std::size_t(index.idCount()), -1);
            qsizetype& at = positions[ordinal];
            if (at < 0) {
                at = qsizetype(ordinals.size());
                ordinals.push_back(ordinal);
                scores.push_back(0.0);
            }
            scores[std::size_t(at)] += points;
        }
    };
    for (const QString& token : tokens) {
        const QString word = indexedWord(token);
        // An exact word earns 1 point and each longer indexed word starting with it earns 0.5. An
        // entry with "run" and "running" earns 1.5 for the token "run".
        add(index.postings(word), 1.0);
        index.forEachExtension(word, [&](const Postings& postings) { add(postings, 0.5); });
    }
    if (ordinals.empty())
        return {};

    struct Hit {
        JournalEntry entry;
        double score;
    };
    QList<Hit> hits;
    for (std::size_t i = 0; i < ordinals.size(); ++i) {
        std::optional<JournalEntry> entry = entries_->recordAt(storage_.entriesBox(), StoreKey(index.idAt(ordinals[i])));
        if (!entry || !passes(*entry, filters))
            continue;
        // Points are averaged over the tokens: for "run fast", an entry with "run", "running" and
        // "fast" gets (1.5 + 1) / 2 = 1.25.
        hits.append(Hit{std::move(*entry), scores[i] / double(tokens.size())});
    }
    // Being stable, the sort keeps first-scoring order among hits with equal score and createdAt.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.entry.createdAt() > b.entry.createdAt();
    });

    QList<SearchResult> results;
    // Snippets are built only for the hits that survive the cut.
    for (qsizetype i = 0; i < std::min(hits.size(), kMaxResults); ++i) {
        const JournalEntry& entry = hits[i].entry;
        results.append(SearchResult(entry.id(), entry.journalId(), entry.title(), buildSnippet(entry, tokens), hits[i].score,
                                    entry.createdAt()));
    }
    return results;
}

QList<JournalEntry> SearchService::getAllEntries()
{
    return entries_->all(storage_.entriesBox());
}

QString SearchService::indexedText(const JournalEntry& entry)
{
    // The trailing spaces keep the last word of one field from running into the first word of the
    // next.
    QString text = entry.title() + QLatin1Char(' ');
    if (entry.plainText())
        text += *entry.plainText() + QLatin1Char(' ');
    for (const QString& tag : entry.tags())
        text += tag + QLatin1Char(' ');
    return text;
}

std::pair<StoreKey, Value> SearchService::metaRecord(const JournalEntry& entry)
{
    return {StoreKey(kMetaPrefix + entry.id()), Value(ValueMap{{"journalId", entry.journalId()},
                                                               {"title", entry.title()},
                                                               {"date", entry.createdAt().toIso8601()}})};
}

bool SearchService::passes(const JournalEntry& entry, const SearchFilters& filters)
{
    if (filters.journalId() && entry.journalId() != *filters.journalId())
        return false;
    if (filters.dateFrom() && entry.createdAt() < *filters.dateFrom())
        return false;
    // One day is added to dateTo, so any entry created up to 24 hours after it passes.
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
    // A plain text that is present but empty gives an empty snippet; the title is not used then.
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
        // With no token found, the start of the text is shown: the whole text up to 150
        // characters, or else the first 150 followed by the ellipsis.
        if (source.size() <= kSnippetWholeLength)
            return source;
        return source.left(cutBetweenCharacters(source, kSnippetWholeLength, true)) + kEllipsis;
    }
    // With the first match at 100, the window runs from 30 to 170, clamped to the text and widened
    // off split surrogate pairs.
    const qsizetype start = cutBetweenCharacters(source, std::clamp<qsizetype>(first - kSnippetRadius, 0, source.size()), false);
    const qsizetype end = cutBetweenCharacters(source, std::clamp<qsizetype>(first + kSnippetRadius, 0, source.size()), true);
    QString snippet;
    if (start > 0)
        snippet += kEllipsis;
    // The ellipses mark text cut away before the window and after it.
    snippet += source.mid(start, end - start).trimmed();
    if (end < source.size())
        snippet += kEllipsis;
    return snippet;
}

} // namespace penwick
