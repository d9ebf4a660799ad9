/*
 * Paints the activity heatmap: one rounded square per day, tinted with the theme accent at the
 * heatmap's shade for its entry count or filled with the surface colour when empty, then the month
 * labels along the top. heatmapCellRect fixes the grid geometry, and the statistics panel uses it
 * to size the chart.
 */
#include "ui/insights/heatmap_chart.h"

#include "core/theme/tessel_theme_extension.h"
#include "ui/insights/chart_ink.h"

#include <QPainter>

namespace penwick {

QRectF heatmapCellRect(int column, int row)
{
    // Cells are 12 pixels square on a 14-pixel pitch, leaving a 2-pixel gap; column 3, row 2 gives
    // (70, 44, 12, 12).
    return QRectF(28 + 14 * column, 16 + 14 * row, 12, 12);
}

void paintHeatmap(QPainter& painter, const ActivityHeatmap& heatmap, const TesselThemeExtension& roles)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor empty = roles.surface();
    const QColor accent = roles.accent();
    for (const HeatmapDay& day : heatmap.days()) {
        painter.setBrush(day.entries > 0 ? withOpacity(accent, heatmap.shade(day.entries)) : empty);
        painter.drawRoundedRect(heatmapCellRect(day.column, day.row), 2, 2);
    }
    painter.setFont(chartFont(9));
    painter.setPen(roles.textMuted());
    // Each month label starts at the left edge of its column, at y = 0 above the first row.
    for (const HeatmapMonthLabel& label : heatmap.monthLabels())
        drawAnchoredText(painter, QPointF(heatmapCellRect(label.column, 0).left(), 0), label.text, TextAnchor::topLeft);
    painter.restore();
}

} // namespace penwick
