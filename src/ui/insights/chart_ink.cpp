/*
 * Offers small drawing helpers shared by the charts. It scales a colour's existing alpha, builds a
 * pixel-sized font from the application font, and places text by an anchor point rather than by
 * its baseline.
 */
#include "ui/insights/chart_ink.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

namespace penwick {

QColor withOpacity(QColor color, double opacity)
{
    // The opacity multiplies the current alpha rather than replacing it, so alpha 0.5 at opacity
    // 0.6 becomes 0.3.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QFont chartFont(int pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

void drawAnchoredText(QPainter& painter, const QPointF& point, const QString& text, TextAnchor anchor)
{
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    const double height = metrics.height();
    QPointF topLeft;
    switch (anchor) {
    // For the right-centre anchor, the text's right edge and vertical middle meet point, so it
    // starts one full advance to the left.
    case TextAnchor::rightCentre: topLeft = {point.x() - width, point.y() - height / 2}; break;
    case TextAnchor::leftCentre: topLeft = {point.x(), point.y() - height / 2}; break;
    case TextAnchor::topCentre: topLeft = {point.x() - width / 2, point.y()}; break;
    case TextAnchor::topLeft: topLeft = point; break;
    }
    // drawText with a point takes a baseline, so the ascent is added to the computed top.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

} // namespace penwick
