#pragma once
// Stats and computeStats: the figures the statistics panel shows about every entry of every
// journal: totals, the writing streak, entries per journal, moods, the most used tags, the
// entries per day and the mood of the last 30 days.

#include "models/entry.h"
#include "models/entry_mood.h"
#include "models/journal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

namespace penwick {

// One bar of the entries-per-journal chart.
struct JournalCount {
    QString label;
    int count = 0;
    friend bool operator==(const JournalCount&, const JournalCount&) = default;
};

struct TagCount {
    QString name;
    int count = 0;
    friend bool operator==(const TagCount&, const TagCount&) = default;
};

struct MoodCount {
    EntryMood mood = EntryMood::neutral;
    int count = 0;
    friend bool operator==(const MoodCount&, const MoodCount&) = default;
};

struct MoodTrendPoint {
    QDate day;
    double score = 0;
    friend bool operator==(const MoodTrendPoint&, const MoodTrendPoint&) = default;
};

struct Stats {
    static constexpr int kTopTags = 10;
    static constexpr int kTrendDays = 30;

    int totalEntries = 0;
    qint64 totalWords = 0;
    qint64 avgWords = 0;  // totalWords / totalEntries, halves away from zero; 0 without entries
    int streak = 0;       // days written in a row, ending today, or yesterday when today is empty
    // Every journal of the list in its order, then one "Unknown" bar for the entries of journals
    // the list does not have (only when there are some). Labels are unique: a title that came
    // before gets " (2)", " (3)", ... so that every journal keeps its own count.
    QList<JournalCount> entriesPerJournal;
    QList<MoodCount> moodCounts;  // moods that occur, best first
    QList<TagCount> topTags;      // most used first, equal counts in order of first use; at most kTopTags
    QHash<QDate, int> dailyCounts;  // entries per day of createdAt, only days that have any
    QList<MoodTrendPoint> moodTrend;  // mean mood score per day of the kTrendDays ending today, oldest first, days with a mood only

    friend bool operator==(const Stats&, const Stats&) = default;
};

// The number of whitespace-separated words of the entry's plain text, or of its title when it
// has no plain text.
int wordCount(const JournalEntry& entry);

// 5 for great down to 1 for terrible.
int moodScore(EntryMood mood);

// The statistics of entries against the journal list journals, on the day today. Pure.
Stats computeStats(const QList<JournalEntry>& entries, const QList<Journal>& journals, QDate today);

// The streak of days ending today (or yesterday when today has no count) that each have a count.
int writingStreak(const QHash<QDate, int>& dailyCounts, QDate today);

} // namespace penwick
