/*
 * Lays out and paints the entries-per-journal bar chart. journalBarGeometry works out every
 * position from the area size and the counts: five grid lines with value labels and one centred
 * bar per journal. paintJournalBars only draws that result, so the layout can be read without a
 * painter. The top of the scale is the largest count.
 */
#include "ui/insights/journal_bar_chart.h"

#include "core/theme/tessel_theme_extension.h"
#include "ui/insights/chart_ink.h"
#include "ui/insights/statistics_texts.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace penwick {

namespace {

constexpr double kLeft = 40;
constexpr double kTop = 10;
constexpr double kBottomGap = 40;
constexpr double kBarRadius = 3;

// A rectangle with its two top corners rounded.
QPainterPath topRoundedBar(const QRectF& bar, double radius)
{
    QPainterPath path;
    // The corner radius is clamped to half the bar's width and to its height, so narrow or short
    // bars keep a valid outline.
    const double r = std::min({radius, bar.width() / 2, bar.height()});
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

JournalBarGeometry journalBarGeometry(const QSizeF& size, const QList<JournalCount>& counts)
{
    const double w = size.width();
    const double h = size.height();
    const double bottom = h - kBottomGap;
    const double plotHeight = h - kBottomGap - kTop;
    // Starting at 1 keeps the divisor nonzero when every count is 0; the bars then have zero
    // height and the grid reads 0, 0, 1, 1, 1.
    int max = 1;
    for (const JournalCount& count : counts)
        max = std::max(max, count.count);

    JournalBarGeometry geometry;
    // The grid is built even for empty counts. With max = 10 and a height of 200, plotHeight is
    // 150 and the lines sit at y = 160, 122.5, 85, 47.5, 10, labelled 0, 3, 5, 8, 10.
    for (int i = 0; i <= 4; ++i) {
        geometry.gridY.append(bottom - i * plotHeight / 4);
        geometry.gridLabels.append(roundedLabel(max * i / 4.0));
    }
    if (counts.isEmpty())
        return geometry;
    // Each journal gets an equal slot right of the 40-pixel margin and its bar the middle 60 %.
    // For width 440 and 4 journals a slot is 100, and bar i spans x = 60 + 100 i to 120 + 100 i.
    const double slot = (w - kLeft) / counts.size();
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const double barWidth = slot * 0.6;
        // Height is count over max, so the largest bar reaches the top grid line.
        const double height = double(counts[i].count) / max * plotHeight;
        geometry.bars.append(QRectF(kLeft + i * slot + (slot - barWidth) / 2, bottom - height, barWidth, height));
        geometry.barLabels.append(barLabel(counts[i].label));
    }
    return geometry;
}

void paintJournalBars(QPainter& painter, const QSizeF& size, const QList<JournalCount>& counts,
                      const TesselThemeExtension& roles)
{
    const JournalBarGeometry geometry = journalBarGeometry(size, counts);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setFont(chartFont(10));
    for (qsizetype i = 0; i < geometry.gridY.size(); ++i) {
        const double y = geometry.gridY[i];
        painter.setPen(QPen(withOpacity(roles.border(), 0.4), 0.5));
        painter.drawLine(QPointF(kLeft, y), QPointF(size.width(), y));
        painter.setPen(roles.textMuted());
        drawAnchoredText(painter, QPointF(kLeft - 6, y), geometry.gridLabels[i], TextAnchor::rightCentre);
    }

    // Computed as in journalBarGeometry, so the labels hang 6 pixels below the bars' common
    // baseline.
    const double bottom = size.height() - kBottomGap;
    for (qsizetype i = 0; i < geometry.bars.size(); ++i) {
        const QRectF& bar = geometry.bars[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(roles.accent(), 0.8));
        // A zero-count bar has zero height and is not drawn, but its label still is.
        if (bar.height() > 0)
            painter.drawPath(topRoundedBar(bar, kBarRadius));
        painter.setPen(roles.text());
        drawAnchoredText(painter, QPointF(bar.center().x(), bottom + 6), geometry.barLabels[i], TextAnchor::topCentre);
    }
    painter.restore();
}

} // namespace penwick
