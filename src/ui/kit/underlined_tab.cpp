#include "ui/kit/underlined_tab.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace penwick {
namespace {

constexpr int kSidePadding = 16;
constexpr int kIconSize = 15;
constexpr int kIconGap = 6;
// Sizes in points as the desktop the design comes from counts them: one point per logical pixel.
constexpr int kLabelSize = 12;
constexpr int kUnderline = 2;
constexpr qreal kHoverAlpha = 20 / 255.0;

} // namespace

UnderlinedTab::UnderlinedTab(char16_t icon, const QString& label, int height, QWidget* parent)
    : KitButton(parent), icon_(icon), label_(label), height_(height)
{
    setAccessibleName(label);
    setFocusPolicy(Qt::NoFocus);
}

void UnderlinedTab::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    updateGeometry();  // the semi-bold label is wider
    update();
}

QFont UnderlinedTab::labelFont() const
{
    QFont f = font();
    f.setPixelSize(kLabelSize);
    f.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    return f;
}

QSize UnderlinedTab::sizeHint() const
{
    // Rounded up, so that the label never just misses its room and gets cut.
    const int labelWidth = int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(label_))) + 1;
    return {kSidePadding + kIconSize + kIconGap + labelWidth + kSidePadding, height_};
}

QSize UnderlinedTab::minimumSizeHint() const { return {kSidePadding + kIconSize + kSidePadding, height_}; }

void UnderlinedTab::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    const QColor ink = selected_ ? roles.accent() : roles.textMuted();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isHovered())
        painter.fillRect(rect(), withAlpha(roles.text(), kHoverAlpha));
    if (selected_)
        painter.fillRect(QRect(0, height() - kUnderline, width(), kUnderline), roles.accent());

    // Icon and label sit side by side, centred in the height above the underline.
    const QRect content(kSidePadding, 0, width() - 2 * kSidePadding, height() - kUnderline);
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(kIconSize));
    const QRect iconBox(content.left(), content.top() + (content.height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.drawText(iconBox, Qt::AlignCenter, MaterialIcons::glyph(icon_));
    painter.setFont(labelFont());
    const QRect labelBox(iconBox.right() + 1 + kIconGap, content.top(), content.right() - iconBox.right() - kIconGap,
                         content.height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont()).elidedText(label_, Qt::ElideRight, labelBox.width()));
}

} // namespace penwick
