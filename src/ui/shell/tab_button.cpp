#include "ui/shell/tab_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace penwick {
namespace {

constexpr int kSidePadding = 16;
constexpr int kIconSize = 15;
constexpr int kIconGap = 6;
// Sizes in points as the desktop the design comes from counts them: one point per logical pixel.
constexpr int kLabelSize = 12;
constexpr int kUnderline = 2;
constexpr qreal kHoverAlpha = 20 / 255.0;  // the light wash over a tab under the mouse

} // namespace

AppShell::TabButton::TabButton(char16_t icon, const QString& label, std::function<void()> onTap, QWidget* parent)
    : KitButton(parent), icon_(icon), label_(label)
{
    setObjectName(QStringLiteral("tabButton"));
    setAccessibleName(label);
    setProperty("selected", false);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

void AppShell::TabButton::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    setProperty("selected", selected);
    updateGeometry();  // the semi-bold label is wider
    update();
}

QFont AppShell::TabButton::labelFont() const
{
    QFont f = font();
    f.setPixelSize(kLabelSize);
    f.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    return f;
}

QSize AppShell::TabButton::sizeHint() const
{
    const int labelWidth = QFontMetrics(labelFont()).horizontalAdvance(label_);
    return {kSidePadding + kIconSize + kIconGap + labelWidth + kSidePadding, AppShell::kTabBarHeight};
}

void AppShell::TabButton::paintEvent(QPaintEvent*)
{
    const CurrentTheme& theme = CurrentTheme::instance();
    const QColor ink = selected_ ? theme.roles().accent() : theme.roles().textMuted();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);

    if (isHovered())
        painter.fillRect(rect(), withAlpha(theme.roles().text(), kHoverAlpha));
    if (selected_)
        painter.fillRect(QRect(0, height() - kUnderline, width(), kUnderline), theme.roles().accent());

    // Icon and label sit side by side, centred in the height above the underline.
    const QRect content(kSidePadding, 0, width() - 2 * kSidePadding, height() - kUnderline);
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(kIconSize));
    const QRect iconBox(content.left(), content.top() + (content.height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.drawText(iconBox, Qt::AlignCenter, MaterialIcons::glyph(icon_));
    painter.setFont(labelFont());
    const QRect labelBox(iconBox.right() + 1 + kIconGap, content.top(), content.right() - iconBox.right() - kIconGap,
                         content.height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, label_);
}

} // namespace penwick
