/*
 * Paints one sub-view choice itself. sizeHint measures padding, icon, gap and label in the label
 * font, and that font turns semi-bold when selected. A change of selection can therefore change
 * the width, which is why setSelected asks for new geometry. paintEvent draws the hover wash, the
 * accent underline, the vertically centred icon and the label, cut with an ellipsis when squeezed.
 */
#include "ui/search/sub_view_button.h"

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
constexpr int kLabelSize = 12;
constexpr int kUnderline = 2;

} // namespace

SubViewButton::SubViewButton(char16_t icon, const QString& label, QWidget* parent)
    : KitButton(parent), icon_(icon), label_(label)
{
    setAccessibleName(label);
    // The bar's buttons never take keyboard focus, so clicking one leaves the focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // Maximum width means the button never grows past its hint but may shrink toward
    // minimumSizeHint.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void SubViewButton::setSelected(bool selected)
{
    if (selected == selected_)
        return;
    selected_ = selected;
    // The weight change alters the label width, so the layout must ask for the size again.
    updateGeometry();
    update();
}

QFont SubViewButton::labelFont() const
{
    QFont f = font();
    f.setPixelSize(kLabelSize);
    f.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);
    return f;
}

QSize SubViewButton::sizeHint() const
{
    // Rounded up, so that the label never just misses its room and gets cut.
    const int labelWidth = int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(label_))) + 1;
    // For example, a label 50 px wide gives 16 + 15 + 6 + 51 + 16 = 104 px.
    return {kSidePadding + kIconSize + kIconGap + labelWidth + kSidePadding, kHeight};
}

// The minimum keeps only the icon and its padding, 47 px, so the label can be squeezed away
// entirely.
QSize SubViewButton::minimumSizeHint() const { return {kSidePadding + kIconSize + kSidePadding, kHeight}; }

void SubViewButton::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    const QColor ink = selected_ ? roles.accent() : roles.textMuted();
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (isHovered())
        painter.fillRect(rect(), withAlpha(roles.text(), 20 / 255.0));
    if (selected_)
        painter.fillRect(QRect(0, height() - kUnderline, width(), kUnderline), roles.accent());

    // The content box stops above the underline strip, so the icon and label centre in the space
    // over it.
    const QRect content(kSidePadding, 0, width() - 2 * kSidePadding, height() - kUnderline);
    painter.setPen(ink);
    painter.setFont(MaterialIcons::font(kIconSize));
    const QRect iconBox(content.left(), content.top() + (content.height() - kIconSize) / 2, kIconSize, kIconSize);
    painter.drawText(iconBox, Qt::AlignCenter, MaterialIcons::glyph(icon_));
    painter.setFont(labelFont());
    // The label box runs from just past the icon gap to the content's right edge; its width sets
    // where the ellipsis cuts.
    const QRect labelBox(iconBox.right() + 1 + kIconGap, content.top(), content.right() - iconBox.right() - kIconGap,
                         content.height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont()).elidedText(label_, Qt::ElideRight, labelBox.width()));
}

} // namespace penwick
