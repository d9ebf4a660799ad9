#include "ui/journals/role_widgets.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kButtonPadding = 4;
constexpr int kHoverAlpha = 28;  // of 255

} // namespace

QColor roleColor(ColorRole role, qreal alpha)
{
    QColor color = CurrentTheme::color(role);
    color.setAlphaF(float(alpha));
    return color;
}

RoleLabel::RoleLabel(const QString& text, int pixelSize, ColorRole role, QFont::Weight weight, QWidget* parent)
    : QLabel(text, parent), role_(role)
{
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    setFont(f);
    restyle();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] { restyle(); });
}

void RoleLabel::setRole(ColorRole role)
{
    role_ = role;
    restyle();
}

void RoleLabel::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, CurrentTheme::color(role_));
    p.setColor(QPalette::Text, CurrentTheme::color(role_));
    setPalette(p);
}

GlyphIcon::GlyphIcon(char16_t icon, int pixelSize, ColorRole role, qreal alpha, QWidget* parent)
    : QWidget(parent), icon_(icon), pixelSize_(pixelSize), role_(role), alpha_(alpha)
{
    setFixedSize(pixelSize, pixelSize);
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

IconButton::IconButton(char16_t icon, int iconSize, ColorRole role, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), role_(role)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (!toolTip.isEmpty()) {
        setToolTip(toolTip);
        setAccessibleName(toolTip);
    }
    setFixedSize(sizeHint());
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

QSize IconButton::sizeHint() const
{
    const int side = iconSize_ + 2 * kButtonPadding;
    return {side, side};
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered_ || isDown() || keyboardFocus_) {
        QColor wash = CurrentTheme::color(role_);
        wash.setAlpha(kHoverAlpha);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(rect());
    }
    painter.setFont(MaterialIcons::font(iconSize_));
    painter.setPen(CurrentTheme::color(role_));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(icon_));
}

void IconButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void IconButton::focusInEvent(QFocusEvent* event)
{
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void IconButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

} // namespace penwick
