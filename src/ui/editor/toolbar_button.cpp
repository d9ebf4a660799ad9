#include "ui/editor/toolbar_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace penwick::editor {
namespace {

constexpr int kSide = 30;          // a plain button is square
constexpr int kArrowWidth = 12;    // extra width of a drop-down button
constexpr int kIconSize = 18;
constexpr int kActiveAlpha = 38;   // 15 % of 255
constexpr int kHoverAlpha = 20;
constexpr qreal kRadius = 6;

} // namespace

ToolbarButton::ToolbarButton(char16_t icon, const QString& name, QWidget* parent) : QToolButton(parent), icon_(icon)
{
    setObjectName(QStringLiteral("toolbarButton"));
    setToolTip(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setPopupMode(QToolButton::InstantPopup);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void ToolbarButton::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    update();
}

QSize ToolbarButton::sizeHint() const { return {kSide + (menu() ? kArrowWidth : 0), kSide}; }

void ToolbarButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QToolButton::enterEvent(event);
}

void ToolbarButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QToolButton::leaveEvent(event);
}

void ToolbarButton::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor wash;
    if (active_) {
        wash = roles.accent();
        wash.setAlpha(kActiveAlpha);
    } else if (hovered_ && isEnabled()) {
        wash = roles.text();
        wash.setAlpha(kHoverAlpha);
    }
    if (wash.isValid()) {
        QPainterPath path;
        path.addRoundedRect(box, kRadius, kRadius);
        painter.fillPath(path, wash);
    }

    QColor ink = active_ ? roles.accent() : roles.textMuted();
    if (!isEnabled())
        ink.setAlphaF(0.4);
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(kIconSize));
    const QRect iconBox(0, 0, kSide, kSide);
    painter.drawText(iconBox, Qt::AlignCenter, MaterialIcons::glyph(icon_));
    if (menu()) {
        painter.setFont(MaterialIcons::font(14));
        painter.drawText(QRect(kSide - 4, 0, kArrowWidth + 2, kSide), Qt::AlignCenter,
                         MaterialIcons::glyph(MaterialIcons::expandMore));
    }
}

} // namespace penwick::editor
