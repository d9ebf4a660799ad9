/*
 * Draws a spinning arc. A timer runs only between show and hide. Each tick it advances the start
 * angle by a fixed step and asks for a repaint. paintEvent then draws a round-capped accent arc
 * centred in the widget from that angle, and theme changes also repaint it.
 */
#include "ui/entries/progress_spinner.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {
namespace {

constexpr int kFrameMs = 16;
// At 16 ms per tick and 6 degrees per tick, one full turn takes 60 ticks, about 0.96 seconds.
constexpr int kDegreesPerFrame = 6;
constexpr int kStroke = 3;
constexpr int kArcDegrees = 270;

} // namespace

ProgressSpinner::ProgressSpinner(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    tick_.setInterval(kFrameMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // The modulo keeps the angle in 0 to 359, so the value never grows without bound.
        angle_ = (angle_ + kDegreesPerFrame) % 360;
        update();
    });
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CurrentTheme::color(ColorRole::accent), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Subtracting the stroke width keeps the outer half of the 3 px pen inside the widget.
    const int side = std::min(width(), height()) - kStroke;
    const QRectF box((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    // drawArc counts in sixteenths of a degree, and a negative start makes the arc turn clockwise
    // as angle_ grows.
    painter.drawArc(box, -angle_ * 16, kArcDegrees * 16);
}

void ProgressSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    tick_.start();
}

void ProgressSpinner::hideEvent(QHideEvent* event)
{
    tick_.stop();
    QWidget::hideEvent(event);
}

} // namespace penwick
