/*
 * Supplies theme-aware drawing helpers. roleColor looks up the current colour of a role and
 * replaces its alpha. GlyphIcon paints one icon-font glyph in that colour and repaints on each
 * theme change.
 */
#include "ui/journals/role_widgets.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

namespace penwick {

QColor roleColor(ColorRole role, qreal alpha)
{
    QColor color = CurrentTheme::color(role);
    // This replaces any alpha the theme colour has; it does not multiply it.
    color.setAlphaF(float(alpha));
    return color;
}

GlyphIcon::GlyphIcon(char16_t icon, int pixelSize, ColorRole role, qreal alpha, QWidget* parent)
    : QWidget(parent), icon_(icon), pixelSize_(pixelSize), role_(role), alpha_(alpha)
{
    setFixedSize(pixelSize, pixelSize);
    // Clicks pass through to the row or header that holds the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void GlyphIcon::setIcon(char16_t icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    update();
}

void GlyphIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(MaterialIcons::font(pixelSize_));
    painter.setPen(roleColor(role_, alpha_));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(icon_));
}

} // namespace penwick
