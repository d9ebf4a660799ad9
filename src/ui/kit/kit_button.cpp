/*
 * Gives every kit button the same behaviour: no auto-default, a hand cursor, and a repaint on
 * theme change and on mouse enter and leave. state() reads the style option Qt itself would build.
 * Two static helpers let variants paint washes.
 */
#include "ui/kit/kit_button.h"

#include "ui/theme/current_theme.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace penwick {

KitButton::KitButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    // qOverload picks the no-argument update() among QWidget's overloads.
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

QStyle::State KitButton::state() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return option.state;
}

bool KitButton::hasKeyboardFocus() const
{
    const QStyle::State now = state();
    // Both flags are required, because State_HasFocus alone is also set when a mouse click gives
    // focus.
    return (now & QStyle::State_HasFocus) && (now & QStyle::State_KeyboardFocusChange);
}

bool KitButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void KitButton::enterEvent(QEnterEvent* event)
{
    update();
    QPushButton::enterEvent(event);
}

void KitButton::leaveEvent(QEvent* event)
{
    update();
    QPushButton::leaveEvent(event);
}

void KitButton::paintWash(QPainter& painter, const QRectF& box, const QColor& color, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(box, radius, radius);
    painter.restore();
}

QColor KitButton::withAlpha(QColor color, qreal alpha)
{
    // Replaces the alpha outright, unlike the opacity scaling in cardWashColor.
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace penwick
