#pragma once
// The two mood charts: horizontal bars of how often each mood occurs, and the line of the mean
// mood score per day over the last 30 days.

#include "services/entry_statistics.h"

#include <QList>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace penwick {

class TesselThemeExtension;

// One row per mood of height (H - 20) / n from y = 10; the bar starts at x = 70, is 60 % of the
// row high and count / max * (W - 110) long.
QList<QRectF> moodBarGeometry(const QSizeF& size, const QList<MoodCount>& counts);
void paintMoodBars(QPainter& painter, const QSizeF& size, const QList<MoodCount>& counts,
                   const TesselThemeExtension& roles);

// The y of a score: 5 at y = 10 down to 1 at y = H - 20.
double moodTrendY(double height, double score);
// Point i of n at x = 60 + i / (n - 1) * (W - 70), spread by position, not by date.
QList<QPointF> moodTrendPoints(const QSizeF& size, const QList<MoodTrendPoint>& trend);
// Draws nothing for fewer than two points.
void paintMoodTrend(QPainter& painter, const QSizeF& size, const QList<MoodTrendPoint>& trend,
                    const TesselThemeExtension& roles);

} // namespace penwick
