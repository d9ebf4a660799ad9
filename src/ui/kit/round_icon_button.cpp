/*
 * Paints the round icon button. A circular wash sits behind the glyph while the button is hovered,
 * pressed or focused. The glyph is drawn either filled or as a stroked outline, and an optional
 * count badge sits in the top-right corner. The button's fixed size is a square of side_, which
 * starts at the icon size plus 4 px on each side and is reset by setSide. The wash radius is half
 * the side unless setSplashRadius gives a positive one. setIcon, setColorRole, setOutlined and
 * setBadge repaint only when the value changes.
 */
#include "ui/kit/round_icon_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace penwick {
namespace {

constexpr int kPadding = 4;
constexpr int kWashAlpha = 28;  // of 255
constexpr int kBadgeSize = 13;
constexpr int kBadgeFont = 9;
constexpr qreal kOutlineWidth = 1.3;

} // namespace

RoundIconButton::RoundIconButton(char16_t icon, int iconSize, ColorRole role, const QString& toolTip, QWidget* parent)
    : KitButton(parent), icon_(icon), iconSize_(iconSize), role_(role), side_(iconSize + 2 * kPadding),
      hoverAlpha_(kWashAlpha), pressedAlpha_(kWashAlpha)
{
    setFocusPolicy(Qt::TabFocus);
    if (!toolTip.isEmpty()) {
        setToolTip(toolTip);
        setAccessibleName(toolTip);
    }
    // Called after side_ is set, because sizeHint reads it.
    setFixedSize(sizeHint());
}

// A radius of 0 or less falls back to half the side, so the wash fills the button's circle; e.g.
// side 28 gives 14.
qreal RoundIconButton::splashRadius() const { return splashRadius_ > 0 ? splashRadius_ : side_ / 2.0; }

void RoundIconButton::setIcon(char16_t icon)
{
    if (icon_ != icon) {
        icon_ = icon;
        update();
    }
}

void RoundIconButton::setColorRole(ColorRole role)
{
    if (role_ != role) {
        role_ = role;
        update();
    }
}

void RoundIconButton::setOutlined(bool outlined)
{
    if (outlined_ != outlined) {
        outlined_ = outlined;
        update();
    }
}

void RoundIconButton::setBadge(int count)
{
    if (badge_ != count) {
        badge_ = count;
        update();
    }
}

void RoundIconButton::setSide(int side)
{
    side_ = side;
    setFixedSize(sizeHint());
    update();
}

void RoundIconButton::setSplashRadius(qreal radius)
{
    splashRadius_ = radius;
    update();
}

void RoundIconButton::setWashAlpha(int hoverAlpha, int pressedAlpha)
{
    hoverAlpha_ = hoverAlpha;
    pressedAlpha_ = pressedAlpha;
    update();
}

void RoundIconButton::setWashOnAnyFocus(bool any)
{
    washOnAnyFocus_ = any;
    update();
}

QSize RoundIconButton::sizeHint() const { return {side_, side_}; }

bool RoundIconButton::washed() const
{
    // Focus from the mouse washes the button only with washOnAnyFocus set; otherwise only focus
    // from the keyboard does.
    return isHovered() || isDown() || (washOnAnyFocus_ ? hasFocus() : hasKeyboardFocus());
}

void RoundIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink = CurrentTheme::color(role_);
    const QPointF centre = QRectF(rect()).center();

    if (washed()) {
        const qreal radius = splashRadius();
        paintWash(painter, QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                  withAlpha(ink, (isDown() ? pressedAlpha_ : hoverAlpha_) / 255.0), radius);
    }

    const QFont iconFont = MaterialIcons::font(iconSize_);
    const QString glyph = MaterialIcons::glyph(icon_);
    if (outlined_) {
        // The glyph's own outline, stroked: an outlined form of a filled icon.
        QPainterPath path;
        // The text is added at the origin and then moved by the centre of its bounding box, so the
        // outline is centred whatever the font's baseline and bearings are.
        path.addText(0, 0, iconFont, glyph);
        const QRectF box = path.boundingRect();
        path.translate(centre - box.center());
        painter.setPen(QPen(ink, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(ink);
        painter.setFont(iconFont);
        painter.drawText(rect(), Qt::AlignCenter, glyph);
    }

    // A count of 0 or less draws no badge.
    if (badge_ > 0) {
        const QString count = QString::number(badge_);
        QFont badgeFont = font();
        badgeFont.setPixelSize(kBadgeFont);
        badgeFont.setWeight(QFont::Bold);
        // The badge is the measured text plus 6 px, but at least 13 px wide; e.g. text 14 px wide
        // gives a 20 px pill.
        const qreal width = qMax<qreal>(kBadgeSize, QFontMetricsF(badgeFont).horizontalAdvance(count) + 6);
        const QRectF badgeBox(this->width() - width, 0, width, kBadgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CurrentTheme::color(ColorRole::accent));
        // A corner radius of half the height rounds both ends fully.
        painter.drawRoundedRect(badgeBox, kBadgeSize / 2.0, kBadgeSize / 2.0);
        // The number is drawn in the background colour on the accent pill.
        painter.setPen(CurrentTheme::color(ColorRole::background));
        painter.setFont(badgeFont);
        painter.drawText(badgeBox, Qt::AlignCenter, count);
    }
}

} // namespace penwick
