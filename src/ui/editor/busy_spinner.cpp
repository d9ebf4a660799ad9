/*
 * Draws a round-capped accent arc that turns only while shown: showEvent starts the timer,
 * hideEvent stops it, and each tick advances the angle and repaints.
 */
#include "ui/editor/busy_spinner.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick::editor {

BusySpinner::BusySpinner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("busySpinner"));
    setFixedSize(sizeHint());
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // At 6° per 16 ms tick, one turn is 60 ticks, about 0.96 s; the modulo keeps angle_ within
        // 0..354.
        angle_ = (angle_ + 6) % 360;
        update();
    });
}

void BusySpinner::showEvent(QShowEvent*) { timer_.start(); }
void BusySpinner::hideEvent(QHideEvent*) { timer_.stop(); }

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CurrentTheme::color(ColorRole::accent), 3.5, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
    // Angles are in sixteenths of a degree. The 270° arc leaves a 90° gap, and the negative start
    // makes it turn clockwise.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

} // namespace penwick::editor
