#pragma once
// ActivityHeatmap: the days of the last twelve months as the activity heatmap lays them out:
// one column per week, Monday at the top, from the week of the day 364 days ago up to today,
// with a month name over each column whose Monday starts a new month.

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

namespace penwick {

struct HeatmapDay {
    QDate date;
    int column = 0;
    int row = 0;  // 0 for Monday .. 6 for Sunday
    int entries = 0;
};

struct HeatmapMonthLabel {
    int column = 0;
    QString text;  // "Jan" .. "Dec"
    friend bool operator==(const HeatmapMonthLabel&, const HeatmapMonthLabel&) = default;
};

// Contract: the first column starts on the Monday on or before today - 364 days; every column
// is a whole week except the last, which stops at today. maxEntries is the largest count of
// dailyCounts over all days (not only the shown ones), at least 1. A label stands over the first
// column and over every column whose Monday lies in another month than the Monday of the
// previous labelled column.
class ActivityHeatmap {
public:
    ActivityHeatmap(QDate today, const QHash<QDate, int>& dailyCounts);

    QDate firstMonday() const { return firstMonday_; }
    int columns() const { return columns_; }
    const QList<HeatmapDay>& days() const { return days_; }
    const QList<HeatmapMonthLabel>& monthLabels() const { return labels_; }
    int maxEntries() const { return max_; }

    // The accent opacity of a day with entries: entries / maxEntries * 0.8 + 0.2.
    double shade(int entries) const { return double(entries) / max_ * 0.8 + 0.2; }

    static QString monthAbbreviation(int month);

private:
    QDate firstMonday_;
    int columns_ = 0;
    QList<HeatmapDay> days_;
    QList<HeatmapMonthLabel> labels_;
    int max_ = 1;
};

} // namespace penwick
