/*
 * Draws a 270° accent arc whose start steps 30° every 60 ms, one full turn per 720 ms. The timer
 * runs only while the widget is shown.
 */
#include "ui/metadata/busy_spinner.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick::metadata {
namespace {

constexpr int kDiameter = 14;
constexpr int kStroke = 2;
constexpr int kStepDegrees = 30;
constexpr int kStepMs = 60;

} // namespace

BusySpinner::BusySpinner(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(QStringLiteral("Working"));
    timer_.setInterval(kStepMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // Wraps at 360, so the angle cycles through 0 to 330 in steps of 30.
        angle_ = (angle_ + kStepDegrees) % 360;
        update();
    });
}

void BusySpinner::showEvent(QShowEvent* event)
{
    // The timer starts here rather than in the constructor, so a spinner that is never shown costs
    // no timer ticks.
    timer_.start();
    QWidget::showEvent(event);
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QWidget::hideEvent(event);
}

void BusySpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CurrentTheme::color(ColorRole::accent), kStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // A 14 px square centred in whatever size the layout gives. Negating the angle makes the 90°
    // gap move clockwise.
    const QRectF box((width() - kDiameter) / 2.0, (height() - kDiameter) / 2.0, kDiameter, kDiameter);
    // Qt counts arcs in sixteenths of a degree, anticlockwise.
    painter.drawArc(box, -angle_ * 16, 270 * 16);
}

} // namespace penwick::metadata
