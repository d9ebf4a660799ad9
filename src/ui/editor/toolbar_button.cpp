/*
 * Draws an editor toolbar button as a Material Icons glyph over an optional rounded wash, and adds
 * a drop-down arrow when a menu is attached. setActive stores the state and repaints only when it
 * changes. sizeHint and paintEvent both check menu(), so the extra width and the arrow always
 * appear together.
 */
#include "ui/editor/toolbar_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

namespace penwick::editor {
namespace {

constexpr int kSide = 30;          // a plain button is square
constexpr int kArrowWidth = 12;    // extra width of a drop-down button
constexpr int kIconSize = 18;
constexpr qreal kActiveAlpha = 0.15;
constexpr qreal kHoverAlpha = 20 / 255.0;
constexpr qreal kRadius = 6;

} // namespace

ToolbarButton::ToolbarButton(char16_t icon, const QString& name, QWidget* parent) : KitButton(parent), icon_(icon)
{
    setObjectName(QStringLiteral("toolbarButton"));
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
}

void ToolbarButton::setActive(bool active)
{
    // Setting the same value again skips a needless repaint.
    if (active == active_)
        return;
    active_ = active;
    update();
}

// A plain button is 30 × 30. One with a menu is 42 × 30.
QSize ToolbarButton::sizeHint() const { return {kSide + (menu() ? kArrowWidth : 0), kSide}; }

void ToolbarButton::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The active wash takes precedence over the hover wash. Hover shows only on an enabled button.
    if (active_)
        paintWash(painter, box, withAlpha(roles.accent(), kActiveAlpha), kRadius);
    else if (isHovered() && isEnabled())
        paintWash(painter, box, withAlpha(roles.text(), kHoverAlpha), kRadius);

    QColor ink = active_ ? roles.accent() : roles.textMuted();
    // A disabled button dims its ink to 40 % opacity, whether or not it is active.
    if (!isEnabled())
        ink.setAlphaF(0.4);
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(kIconSize));
    const QRect iconBox(0, 0, kSide, kSide);
    painter.drawText(iconBox, Qt::AlignCenter, MaterialIcons::glyph(icon_));
    if (menu()) {
        painter.setFont(MaterialIcons::font(14));
        // The arrow box starts 4 pixels inside the icon square and is 14 wide, so it spans x 26 to
        // 40 of the 42-pixel button.
        painter.drawText(QRect(kSide - 4, 0, kArrowWidth + 2, kSide), Qt::AlignCenter,
                         MaterialIcons::glyph(MaterialIcons::expandMore));
    }
}

} // namespace penwick::editor
