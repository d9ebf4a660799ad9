#pragma once
// The entries-per-journal chart: one vertical bar per journal over five labelled grid lines.

#include "services/entry_statistics.h"

#include <QList>
#include <QRectF>
#include <QStringList>

class QPainter;

namespace penwick {

class TesselThemeExtension;

// Where the chart's pieces lie in a W by H area: the plot spans x 40..W and y 10..H-40.
struct JournalBarGeometry {
    QList<double> gridY;     // five lines, bottom (i = 0) first
    QStringList gridLabels;  // max * i / 4, rounded
    QList<QRectF> bars;      // one per journal, a zero-height bar for 0 entries
    QStringList barLabels;   // cut to 8 characters and ".." beyond 10
};

JournalBarGeometry journalBarGeometry(const QSizeF& size, const QList<JournalCount>& counts);

// Draws the chart; the caller shows "No data" instead when counts is empty.
void paintJournalBars(QPainter& painter, const QSizeF& size, const QList<JournalCount>& counts,
                      const TesselThemeExtension& roles);

} // namespace penwick
