/*
 * Computes every statistics figure in one pass over the entries. Hash maps from journal id, tag
 * and day to tally slots keep each entry's cost to constant lookups. The sorting, the unique
 * labels and the trend list are built afterwards from those tallies. wordCount, moodScore and
 * writingStreak serve computeStats and also stand alone.
 */
#include "services/entry_statistics.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace penwick {

namespace {

const QString kUnknownJournal = QStringLiteral("Unknown");

// label, or label + " (k)" with the smallest k from 2 that no earlier label took.
QString uniqueLabel(const QString& label, QSet<QString>& taken)
{
    QString candidate = label;
    // For example, the titles "Work", "Work", "Work" become "Work", "Work (2)", "Work (3)".
    // Because taken holds every label given so far, a real title "Work (2)" that came first pushes
    // the third "Work" on to "Work (3)".
    for (int k = 2; taken.contains(candidate); ++k)
        candidate = QStringLiteral("%1 (%2)").arg(label).arg(k);
    taken.insert(candidate);
    return candidate;
}

} // namespace

int wordCount(const JournalEntry& entry)
{
    const QString& text = entry.plainText() ? *entry.plainText() : entry.title();
    int words = 0;
    bool inWord = false;
    // Word counting is most of the statistics' work: ASCII, nearly all of any text, is decided
    // without a table lookup. Every Unicode space lies in the Basic Multilingual Plane, so the
    // halves of a surrogate pair are never spaces.
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // Space and tab through carriage return (9 to 13) are the ASCII whitespace; every other
        // unit is decided by QChar::isSpace.
        const bool space = unit < 0x80 ? (unit == u' ' || (unit >= u'\t' && unit <= u'\r')) : c.isSpace();
        // A word is counted at each step from space to non-space, so "  a  b " gives 2.
        words += !space && !inWord;
        inWord = !space;
    }
    return words;
}

int moodScore(EntryMood mood)
{
    switch (mood) {
    case EntryMood::great: return 5;
    case EntryMood::good: return 4;
    case EntryMood::neutral: return 3;
    case EntryMood::bad: return 2;
    case EntryMood::terrible: return 1;
    }
    // This is reached only for a value outside the named moods, which then scores as neutral.
    return 3;
}

int writingStreak(const QHash<QDate, int>& dailyCounts, QDate today)
{
    // A day without entries today does not break the streak, so a streak through yesterday still
    // counts. For example, counts on the 3rd and 4th, with today the 5th and no count, give 2.
    QDate day = dailyCounts.contains(today) ? today : today.addDays(-1);
    int streak = 0;
    for (; dailyCounts.contains(day); day = day.addDays(-1))
        ++streak;
    return streak;
}

Stats computeStats(const QList<JournalEntry>& entries, const QList<Journal>& journals, QDate today)
{
    Stats stats;
    stats.totalEntries = int(entries.size());

    QHash<QString, qsizetype> journalSlot;  // journal id -> index into perJournal
    QList<int> perJournal(journals.size(), 0);
    for (qsizetype i = 0; i < journals.size(); ++i)
        journalSlot.insert(journals[i].id(), i);
    int unknownEntries = 0;

    std::array<int, kEntryMoods.size()> moods{};
    QHash<QString, qsizetype> tagSlot;
    QList<TagCount> tags;

    // The window includes today, so with kTrendDays = 30 it starts 29 days back.
    const QDate trendStart = today.addDays(-(Stats::kTrendDays - 1));
    QHash<QDate, std::pair<int, int>> trendSums;  // day -> (score sum, entries with a mood)

    for (const JournalEntry& entry : entries) {
        stats.totalWords += wordCount(entry);
        const QDate day = entry.createdAt().date();
        if (entry.mood()) {
            // Moods are tallied by their enum value, so the value must index into an array of
            // kEntryMoods.size() slots.
            ++moods[std::size_t(*entry.mood())];
            if (day >= trendStart && day <= today) {
                auto& [sum, count] = trendSums[day];
                sum += moodScore(*entry.mood());
                ++count;
            }
        }
        for (const QString& tag : entry.tags()) {
            const auto slot = tagSlot.constFind(tag);
            if (slot == tagSlot.constEnd()) {
                tagSlot.insert(tag, tags.size());
                tags.append({tag, 1});
            } else {
                ++tags[*slot].count;
            }
        }
        if (const auto slot = journalSlot.constFind(entry.journalId()); slot != journalSlot.constEnd())
            ++perJournal[*slot];
        else
            ++unknownEntries;
        ++stats.dailyCounts[day];
    }

    stats.streak = writingStreak(stats.dailyCounts, today);

    // stable_sort keeps tags with equal counts in order of first use, because tags were appended
    // as they were first seen.
    std::stable_sort(tags.begin(), tags.end(), [](const TagCount& a, const TagCount& b) { return a.count > b.count; });
    if (tags.size() > Stats::kTopTags)
        tags.resize(Stats::kTopTags);
    stats.topTags = std::move(tags);

    QSet<QString> labels;
    for (qsizetype i = 0; i < journals.size(); ++i)
        stats.entriesPerJournal.append({uniqueLabel(journals[i].title(), labels), perJournal[i]});
    if (unknownEntries > 0)
        stats.entriesPerJournal.append({uniqueLabel(kUnknownJournal, labels), unknownEntries});

    for (EntryMood mood : kEntryMoods) {
        if (const int count = moods[std::size_t(mood)]; count > 0)
            stats.moodCounts.append({mood, count});
    }

    for (QDate day = trendStart; day <= today; day = day.addDays(1)) {
        if (const auto sums = trendSums.constFind(day); sums != trendSums.constEnd())
            stats.moodTrend.append({day, double(sums->first) / sums->second});
    }

    if (stats.totalEntries > 0)
        stats.avgWords = (2 * stats.totalWords + stats.totalEntries) / (2 * qint64(stats.totalEntries));
    return stats;
}

} // namespace penwick
