#pragma once
// What the statistics charts share to draw: a role colour at an opacity, a font at a pixel size,
// and text placed against a point.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;

namespace penwick {

QColor withOpacity(QColor color, double opacity);
// The application font at pixelSize logical pixels.
QFont chartFont(int pixelSize, QFont::Weight weight = QFont::Normal);

enum class TextAnchor { rightCentre, leftCentre, topCentre, topLeft };
// Writes text in the painter's current font and pen, placed with its anchor at point.
void drawAnchoredText(QPainter& painter, const QPointF& point, const QString& text, TextAnchor anchor);

} // namespace penwick
