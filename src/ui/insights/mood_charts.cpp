/*
 * Lays out and paints the two mood charts. moodBarGeometry gives one rectangle per mood count,
 * scaled to the largest count, and paintMoodBars fills each with the mood's fixed colour, with the
 * mood name left of it and the count right of it. The trend chart maps every score through
 * moodTrendY, which also places its five grid lines, then draws the line, its dots and a faint
 * fill down to the score-1 line. The geometry functions do not paint, so the layout can be
 * computed on its own.
 */
#include "ui/insights/mood_charts.h"

#include "core/theme/tessel_theme_extension.h"
#include "ui/insights/chart_ink.h"
#include "ui/insights/statistics_texts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace penwick {

namespace {

constexpr double kBarStart = 70;
constexpr double kBarRadius = 3;
constexpr double kTrendLeft = 60;

// A rectangle with its two right corners rounded.
QPainterPath rightRoundedBar(const QRectF& bar, double radius)
{
    QPainterPath path;
    // The radius is clamped to half the bar's height and to its width, so short bars keep a valid
    // outline.
    const double r = std::min({radius, bar.height() / 2, bar.width()});
    path.moveTo(bar.topLeft());
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.right(), bar.bottom() - r);
    path.quadTo(bar.bottomRight(), QPointF(bar.right() - r, bar.bottom()));
    path.lineTo(bar.bottomLeft());
    path.closeSubpath();
    return path;
}

} // namespace

QList<QRectF> moodBarGeometry(const QSizeF& size, const QList<MoodCount>& counts)
{
    QList<QRectF> bars;
    if (counts.isEmpty())
        return bars;
    // max starts at 1, so all-zero counts give zero-length bars rather than a division by zero.
    int max = 1;
    for (const MoodCount& count : counts)
        max = std::max(max, count.count);
    // With height 180 and 5 moods a row is 32 high; bar 0 sits at y = 16.4 and is 19.2 high, 20 %
    // of the row free above and below it.
    const double row = (size.height() - 20) / counts.size();
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const double top = 10 + i * row + row * 0.2;
        // The longest bar ends 40 pixels short of the right edge, where its count is written.
        bars.append(QRectF(kBarStart, top, double(counts[i].count) / max * (size.width() - 110), row * 0.6));
    }
    return bars;
}

void paintMoodBars(QPainter& painter, const QSizeF& size, const QList<MoodCount>& counts,
                   const TesselThemeExtension& roles)
{
    const QList<QRectF> bars = moodBarGeometry(size, counts);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(chartFont(11));
    for (qsizetype i = 0; i < bars.size(); ++i) {
        const QRectF& bar = bars[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(moodColor(counts[i].mood), 0.8));
        // A zero count gives zero width and no bar, but the name and the 0 are still written.
        if (bar.width() > 0)
            painter.drawPath(rightRoundedBar(bar, kBarRadius));
        const double y = bar.center().y();
        painter.setPen(roles.text());
        drawAnchoredText(painter, QPointF(kBarStart - 8, y), moodLabel(counts[i].mood), TextAnchor::rightCentre);
        painter.setPen(roles.textMuted());
        // The count follows the bar's end, so its x moves with the bar's length.
        drawAnchoredText(painter, QPointF(bar.right() + 6, y), QString::number(counts[i].count), TextAnchor::leftCentre);
    }
    painter.restore();
}

double moodTrendY(double height, double score)
{
    // Linear in the score: with H = 160, score 5 lands at y = 10, score 3 at 75 and score 1 at
    // 140.
    return (height - 20) - (score - 1) / 4 * (height - 30);
}

QList<QPointF> moodTrendPoints(const QSizeF& size, const QList<MoodTrendPoint>& trend)
{
    QList<QPointF> points;
    const qsizetype n = trend.size();
    // The x spacing divides by n - 1, so fewer than two entries give no points and paintMoodTrend
    // then draws nothing.
    if (n < 2)
        return points;
    for (qsizetype i = 0; i < n; ++i) {
        // With W = 370 and 4 points, x = 60, 160, 260, 360.
        points.append(QPointF(kTrendLeft + double(i) / double(n - 1) * (size.width() - 70),
                              moodTrendY(size.height(), trend[i].score)));
    }
    return points;
}

void paintMoodTrend(QPainter& painter, const QSizeF& size, const QList<MoodTrendPoint>& trend,
                    const TesselThemeExtension& roles)
{
    const QList<QPointF> points = moodTrendPoints(size, trend);
    if (points.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(chartFont(9));
    // Grid line s is labelled byScore[s - 1], so this order ties scores 1 to 5 to the mood names.
    static constexpr EntryMood byScore[] = {EntryMood::terrible, EntryMood::bad, EntryMood::neutral, EntryMood::good,
                                            EntryMood::great};
    for (int score = 1; score <= 5; ++score) {
        const double y = moodTrendY(size.height(), score);
        painter.setPen(QPen(withOpacity(roles.border(), 0.4), 0.5));
        painter.drawLine(QPointF(kTrendLeft, y), QPointF(size.width() - 10, y));
        painter.setPen(roles.textMuted());
        drawAnchoredText(painter, QPointF(kTrendLeft - 6, y), moodLabel(byScore[score - 1]), TextAnchor::rightCentre);
    }

    QPainterPath line;
    line.moveTo(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        line.lineTo(points[i]);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(roles.accent(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);

    painter.setPen(Qt::NoPen);
    painter.setBrush(roles.accent());
    for (const QPointF& point : points)
        painter.drawEllipse(point, 3, 3);

    // The fill copies the line's path, closes it down to the score-1 line and is painted last,
    // over the line and dots, at 10 % opacity.
    const double base = moodTrendY(size.height(), 1);
    QPainterPath area = line;
    area.lineTo(points.last().x(), base);
    area.lineTo(points.first().x(), base);
    area.closeSubpath();
    painter.fillPath(area, withOpacity(roles.accent(), 0.1));
    painter.restore();
}

} // namespace penwick
