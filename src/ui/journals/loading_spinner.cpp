/*
 * Turns an accent-coloured arc. A 16 ms timer adds 12 degrees per frame, so one turn takes 30
 * frames, about 480 ms. The timer runs only between the show and hide events.
 */
#include "ui/journals/loading_spinner.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {
namespace {

constexpr int kSize = 28;
constexpr qreal kStroke = 3.0;
constexpr int kStepDegrees = 12;
constexpr int kFrameMs = 16;

} // namespace

LoadingSpinner::LoadingSpinner(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loadingSpinner"));
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Wrapping at 360 keeps the angle in 0..359.
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void LoadingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CurrentTheme::color(ColorRole::accent), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const QRectF box((width() - kSize) / 2.0, (height() - kSize) / 2.0, kSize, kSize);
    // Angles are in 1/16 degree. The negative start makes the arc turn clockwise, and the inset
    // keeps the stroke inside the square.
    painter.drawArc(box.adjusted(kStroke, kStroke, -kStroke, -kStroke), -angle_ * 16, 270 * 16);
}

void LoadingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    timer_.start();
}

void LoadingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    timer_.stop();
}

} // namespace penwick
