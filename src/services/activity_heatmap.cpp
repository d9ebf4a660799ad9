/*
 * Lays out a year of days on a weekly grid in one pass in the constructor. First it finds the
 * largest daily count. Then it steps day by day from the first Monday to today, giving each day a
 * column and a row. Finally it walks the columns to place the month labels.
 */
#include "services/activity_heatmap.h"

#include <algorithm>

namespace penwick {

ActivityHeatmap::ActivityHeatmap(QDate today, const QHash<QDate, int>& dailyCounts)
{
    for (const int count : dailyCounts)
        max_ = std::max(max_, count);

    const QDate start = today.addDays(-364);
    // dayOfWeek is 1 for Monday, so a start date on a Wednesday (3) steps back 2 days.
    firstMonday_ = start.addDays(-(start.dayOfWeek() - 1));
    const qint64 span = firstMonday_.daysTo(today);
    // Example: a span of 366 days covers offsets 0..366, which gives 366 / 7 = 52 full columns
    // plus 1, so 53 columns.
    columns_ = int(span / 7) + 1;
    days_.reserve(span + 1);
    for (qint64 offset = 0; offset <= span; ++offset) {
        const QDate date = firstMonday_.addDays(offset);
        days_.append({date, int(offset / 7), int(offset % 7), dailyCounts.value(date)});
    }

    QDate labelledMonday;
    for (int column = 0; column < columns_; ++column) {
        const QDate monday = firstMonday_.addDays(7 * column);
        // Column 0 always gets a label. After that, a label appears when the month or the year
        // differs from the last labelled Monday's.
        if (column == 0 || monday.month() != labelledMonday.month() || monday.year() != labelledMonday.year()) {
            labels_.append({column, monthAbbreviation(monday.month())});
            labelledMonday = monday;
        }
    }
}

QString ActivityHeatmap::monthAbbreviation(int month)
{
    static const char* const names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

} // namespace penwick
