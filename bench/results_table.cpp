/*
 * Computes summary figures over a set of run times, formats figures for table cells, and prints
 * result rows as a column-aligned table on standard output. printTable turns each ResultRow into
 * six cells while judging its goal, then sizes each column to its widest cell, then prints the
 * header, a dashed rule and the rows. It returns the count of missed goals.
 */
#include "bench/results_table.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace penwick::bench {

double Samples::median() const
{
    if (ms_.empty())
        return 0;
    // Sorting a copy leaves ms_ in run order for list(). An even count averages the two middle
    // values: 3, 1, 4, 2 sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 = 2.5.
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

double Samples::percentile(double p) const
{
    if (ms_.empty())
        return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, p = 99 gives ceil(9.9) = 10, the largest, and p = 50 gives the fifth
    // smallest. The clamp turns p = 0 into the smallest and p above 100 into the largest.
    const auto rank = std::size_t(std::ceil(p / 100.0 * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double Samples::max() const
{
    return ms_.empty() ? 0 : *std::max_element(ms_.begin(), ms_.end());
}

QString Samples::list() const
{
    QStringList out;
    for (double ms : ms_)
        out.append(QString::number(ms, 'f', 1));
    return out.join(QLatin1Char(' ')) + QLatin1String(" ms");
}

// 12.34 reads "12.3 ms" and 123.4 reads "123 ms".
QString formatMs(double ms) { return QStringLiteral("%1 ms").arg(ms, 0, 'f', ms < 100 ? 1 : 0); }

// The conversion truncates, so 999.9 reads "999 puts/s".
QString formatRate(double perSecond) { return QStringLiteral("%1 puts/s").arg(qint64(perSecond)); }

QString formatMiB(double bytes) { return QStringLiteral("%1 MiB").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1); }

int printTable(const std::vector<ResultRow>& rows)
{
    const QStringList header = {QStringLiteral("benchmark"), QStringLiteral("Penwick"), QStringLiteral("peer"),
                                QStringLiteral("ratio"), QStringLiteral("goal"), QStringLiteral("result")};
    std::vector<QStringList> cells;
    int misses = 0;
    for (const ResultRow& row : rows) {
        QString goal = QStringLiteral("-");
        QString result = QStringLiteral("info");
        bool met = true;
        switch (row.goal.kind) {
        case Goal::Kind::AtMost:
            met = row.ratio <= row.goal.bound;
            goal = QStringLiteral("<= %1x").arg(row.goal.bound);
            break;
        case Goal::Kind::AtLeast:
            met = row.ratio >= row.goal.bound;
            goal = QStringLiteral(">= %1x").arg(row.goal.bound);
            break;
        case Goal::Kind::OursAtMost:
            met = row.oursValue <= row.goal.bound;
            goal = QStringLiteral("<= %1 %2").arg(row.goal.bound).arg(row.goal.unit);
            break;
        case Goal::Kind::None:
            break;
        }
        // Rows without a goal keep "info" and never count as misses.
        if (row.goal.kind != Goal::Kind::None) {
            result = met ? QStringLiteral("pass") : QStringLiteral("MISS");
            misses += met ? 0 : 1;
        }
        // An empty peer also shows "-", with no ratio.
        const bool hasPeer = !row.peer.isEmpty() && row.peer != QLatin1String("-");
        cells.push_back({row.benchmark, row.ours, hasPeer ? row.peer : QStringLiteral("-"),
                         hasPeer ? QStringLiteral("%1x").arg(row.ratio, 0, 'f', 2) : QStringLiteral("-"), goal, result});
    }

    std::vector<qsizetype> widths(std::size_t(header.size()));
    for (qsizetype c = 0; c < header.size(); ++c) {
        widths[std::size_t(c)] = header[c].size();
        for (const QStringList& line : cells)
            widths[std::size_t(c)] = std::max(widths[std::size_t(c)], line[c].size());
    }
    auto print = [&](const QStringList& line) {
        QString text;
        for (qsizetype c = 0; c < line.size(); ++c)
            text += (c ? QLatin1String(" | ") : QLatin1String("")) + line[c].leftJustified(widths[std::size_t(c)]);
        // trimmed() drops the last column's padding.
        std::printf("%s\n", text.trimmed().toUtf8().constData());
    };
    print(header);
    QStringList rule;
    for (qsizetype w : widths)
        rule.append(QString(w, QLatin1Char('-')));
    print(rule);
    for (const QStringList& line : cells)
        print(line);
    std::fflush(stdout);
    return misses;
}

} // namespace penwick::bench
