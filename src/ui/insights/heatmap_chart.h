#pragma once
// The activity heatmap of the last twelve months: a 12-pixel cell per day, a column per week.

#include "services/activity_heatmap.h"

#include <QRectF>

class QPainter;

namespace penwick {

class TesselThemeExtension;

// Column k has its left edge at x = 28 + 14 k; row d (0 for Monday) its top at y = 16 + 14 d.
QRectF heatmapCellRect(int column, int row);
void paintHeatmap(QPainter& painter, const ActivityHeatmap& heatmap, const TesselThemeExtension& roles);

} // namespace penwick
