/*
 * Draws a turning arc, advanced by a QTimer that runs only between the widget's show and hide
 * events.
 */
#include "ui/theme/progress_spinner.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {
namespace {

constexpr int kFrameMs = 16;
constexpr int kDegreesPerFrame = 6;
constexpr int kArcDegrees = 270;

} // namespace

ProgressSpinner::ProgressSpinner(int diameter, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("progressSpinner"));
    setFixedSize(diameter, diameter);
    tick_.setInterval(kFrameMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // 6 degrees every 16 ms is a full turn in 60 frames, about 0.96 s; the modulo keeps angle_
        // within 0..359.
        angle_ = (angle_ + kDegreesPerFrame) % 360;
        update();
    });
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ProgressSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = width() <= 16 ? 2.0 : 3.0;
    QPen pen(CurrentTheme::color(ColorRole::accent), stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Inset by half the stroke so the pen's outer edge stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    // drawArc takes sixteenths of a degree; the negated start moves clockwise as angle_ grows, and
    // the arc spans 270 degrees.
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
