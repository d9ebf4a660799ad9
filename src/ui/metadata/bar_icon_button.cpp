/*
 * Draws a fixed-size round icon button in three layers: a wash circle when hovered, focused or
 * pressed, then the glyph either filled or stroked as an outline, then an optional count badge.
 * Each setter repaints only when its value changes. Enter and leave events keep the hover flag
 * that paintEvent reads. Colours are taken from CurrentTheme at paint time, and a theme change
 * triggers a repaint.
 */
#include "ui/metadata/bar_icon_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace penwick::metadata {
namespace {

constexpr int kSplashAlpha = 30;   // of 255: the wash under the mouse
constexpr int kPressedAlpha = 60;  // and while pressed
constexpr int kBadgeSize = 13;
constexpr int kBadgeFont = 9;
constexpr qreal kOutlineWidth = 1.3;

} // namespace

BarIconButton::BarIconButton(char16_t icon, const QString& toolTip, ColorRole color, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), color_(color)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    // The button takes focus by Tab but not by clicking, so a mouse press leaves no focus wash
    // behind.
    setFocusPolicy(Qt::TabFocus);
    // The fixed policy holds the button at sizeHint, the 28 px square of the splash circle.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void BarIconButton::setIcon(char16_t icon)
{
    if (icon_ != icon) {
        icon_ = icon;
        update();
    }
}

void BarIconButton::setColorRole(ColorRole color)
{
    if (color_ != color) {
        color_ = color;
        update();
    }
}

void BarIconButton::setOutlined(bool outlined)
{
    if (outlined_ != outlined) {
        outlined_ = outlined;
        update();
    }
}

void BarIconButton::setBadge(int count)
{
    if (badge_ != count) {
        badge_ = count;
        update();
    }
}

QSize BarIconButton::sizeHint() const { return {2 * kSplashRadius, 2 * kSplashRadius}; }

void BarIconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink = CurrentTheme::color(color_);
    const QPointF centre = QRectF(rect()).center();

    // Pressed takes priority over hover and focus, giving alpha 60 instead of 30 of 255, in the
    // icon's own colour.
    if (isDown() || hovered_ || hasFocus()) {
        QColor wash = ink;
        wash.setAlpha(isDown() ? kPressedAlpha : kSplashAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(centre, kSplashRadius, kSplashRadius);
    }

    const QFont iconFont = MaterialIcons::font(kIconSize);
    const QString glyph = MaterialIcons::glyph(icon_);
    if (outlined_) {
        // The glyph's own outline, stroked: an outlined form of a filled icon.
        QPainterPath path;
        // The text is added at the origin with its baseline at y 0. Only its bounding box is used,
        // to position it below.
        path.addText(0, 0, iconFont, glyph);
        const QRectF box = path.boundingRect();
        // Moves the glyph's drawn ink, not its font box, onto the button's centre.
        path.translate(centre - box.center());
        painter.setPen(QPen(ink, kOutlineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(ink);
        painter.setFont(iconFont);
        // A 16 px box centred on the button; AlignCenter places the glyph inside it.
        const QRectF iconBox(centre.x() - kIconSize / 2.0, centre.y() - kIconSize / 2.0, kIconSize, kIconSize);
        painter.drawText(iconBox, Qt::AlignCenter, glyph);
    }

    if (badge_ > 0) {
        const QString count = QString::number(badge_);
        QFont badgeFont = font();
        badgeFont.setPixelSize(kBadgeFont);
        badgeFont.setWeight(QFont::Bold);
        // The badge is at least a 13 px circle, and wider counts grow into a pill with 3 px on
        // each side. For example, a 4.5 px wide "7" stays 13 px wide, while an 11 px wide "12"
        // gives 17 px.
        const qreal width = qMax<qreal>(kBadgeSize, QFontMetricsF(badgeFont).horizontalAdvance(count) + 6);
        // Anchored at the top right corner, overlapping the icon's area.
        const QRectF badgeBox(this->width() - width, 0, width, kBadgeSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CurrentTheme::color(ColorRole::accent));
        painter.drawRoundedRect(badgeBox, kBadgeSize / 2.0, kBadgeSize / 2.0);
        // The count is drawn in the background colour on the accent disc.
        painter.setPen(CurrentTheme::color(ColorRole::background));
        painter.setFont(badgeFont);
        painter.drawText(badgeBox, Qt::AlignCenter, count);
    }
}

void BarIconButton::enterEvent(QEnterEvent* event)
{
    // This flag is the only hover state the wash reads; leaveEvent clears it again.
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BarIconButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace penwick::metadata
