/*
 * Paints a rounded panel behind its children in the theme's surface and border colours, and
 * repaints whenever CurrentTheme changes.
 */
#include "ui/kit/rounded_panel.h"

#include "ui/theme/current_theme.h"

#include <QPainter>

namespace penwick {

RoundedPanel::RoundedPanel(int radius, QWidget* parent) : QWidget(parent), radius_(radius)
{
    // Each theme change only schedules a repaint, because paintEvent reads both colours afresh
    // every time it runs.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void RoundedPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(CurrentTheme::color(ColorRole::border), 1));
    painter.setBrush(CurrentTheme::color(ColorRole::surface));
    // The half-pixel inset puts the 1 px line on pixel centres, so it stays sharp and inside the
    // widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}

} // namespace penwick
