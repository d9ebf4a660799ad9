/*
 * Sizes and paints the flat button. sizeHint and paintEvent both measure the text with textFont,
 * so the hint matches what is drawn, and ink fades the role colour while the button is disabled.
 * Each setter stores its value and schedules a repaint; setTextFont also calls updateGeometry
 * because the size hint depends on the text font.
 */
#include "ui/kit/flat_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kPadding = 6;
constexpr int kIconOnlyPadding = 4;
constexpr int kGap = 4;
constexpr int kRadius = 6;
constexpr qreal kHoverAlpha = 28 / 255.0;
constexpr double kDisabledOpacity = 0.38;

} // namespace

FlatButton::FlatButton(char16_t icon, int iconSize, const QString& text, ColorRole role, QWidget* parent)
    : KitButton(parent), icon_(icon), iconSize_(iconSize), role_(role)
{
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::TabFocus);
    // Fixed in both directions, so layouts keep the button at its sizeHint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FlatButton::setTextFont(int textSize, QFont::Weight weight)
{
    textSize_ = textSize;
    weight_ = weight;
    updateGeometry();
    update();
}

void FlatButton::setLinkLook(bool link)
{
    link_ = link;
    update();
}

void FlatButton::setRole(ColorRole role)
{
    role_ = role;
    update();
}

QFont FlatButton::textFont() const
{
    QFont f = font();
    f.setPixelSize(textSize_);
    f.setWeight(weight_);
    return f;
}

QSize FlatButton::sizeHint() const
{
    // With no text the button is a square: the icon plus 4 px on each side, e.g. 26 × 26 for an 18
    // px icon. This holds even when icon_ is 0.
    if (text().isEmpty())
        return {iconSize_ + 2 * kIconOnlyPadding, iconSize_ + 2 * kIconOnlyPadding};
    const QFontMetrics metrics(textFont());
    int width = metrics.horizontalAdvance(text()) + 2 * kPadding;
    int height = metrics.height();
    if (icon_) {
        width += iconSize_ + kGap;
        height = std::max(height, iconSize_);
    }
    // Vertical padding reuses kIconOnlyPadding; e.g. 40 px of text with an 18 px icon gives 40 +
    // 12 + 18 + 4 = 74 px wide.
    return {width, height + 2 * kIconOnlyPadding};
}

QColor FlatButton::ink() const
{
    QColor color = CurrentTheme::color(role_);
    if (!isEnabled())
        color.setAlphaF(color.alphaF() * kDisabledOpacity);
    return color;
}

void FlatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = ink();
    // In the link look an underline replaces the wash, and a disabled button gets neither.
    if (isHovered() && isEnabled() && !link_)
        paintWash(painter, rect(), withAlpha(CurrentTheme::color(role_), kHoverAlpha), kRadius);
    painter.setPen(color);

    QFont font = textFont();
    font.setUnderline(link_ && isHovered());
    // Measured with the font that may carry the underline, the same one the text is drawn with.
    const int textWidth = text().isEmpty() ? 0 : QFontMetrics(font).horizontalAdvance(text());
    const int iconWidth = icon_ ? iconSize_ : 0;
    const int gap = (icon_ && textWidth > 0) ? kGap : 0;
    // Centres icon, gap and text as one group; e.g. width 80 with an 18 px icon and 40 px of text
    // starts at (80 − 18 − 4 − 40) / 2 = 9.
    int x = (width() - iconWidth - gap - textWidth) / 2;
    if (icon_) {
        painter.setFont(MaterialIcons::font(iconSize_));
        painter.drawText(QRect(x, (height() - iconSize_) / 2, iconSize_, iconSize_), Qt::AlignCenter,
                         MaterialIcons::glyph(icon_));
        x += iconWidth + gap;
    }
    if (textWidth > 0) {
        painter.setFont(font);
        painter.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

} // namespace penwick
