/*
 * Paints a pill-shaped filter chip whose label and active flag set both its size and its look.
 * setLabel and setActive act only on a real change, then ask the layout for a new size and
 * repaint. sizeHint and paintEvent share labelFont and the padding and check constants, so the
 * measured width matches what is painted.
 */
#include "ui/search/search_filter_chip.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace penwick {
namespace {

constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kLabelSize = 13;
constexpr int kCheckSize = 14;
constexpr int kCheckGap = 4;
constexpr int kMaxLabelWidth = 240;

} // namespace

SearchFilterChip::SearchFilterChip(const QString& label, QWidget* parent) : KitButton(parent)
{
    // Tab reaches the chip, but a mouse click does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setLabel(label);
}

void SearchFilterChip::setLabel(const QString& label)
{
    if (label == label_)
        return;
    label_ = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void SearchFilterChip::setActive(bool active)
{
    if (active == active_)
        return;
    active_ = active;
    // The active chip is wider by the check mark, so the layout has to measure it again.
    updateGeometry();
    update();
}

QFont SearchFilterChip::labelFont() const
{
    QFont f = font();
    f.setPixelSize(kLabelSize);
    f.setWeight(QFont::Medium);
    return f;
}

QSize SearchFilterChip::sizeHint() const
{
    // Rounded up, so that the label never just misses its room and gets cut.
    const int labelWidth = std::min(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(label_))) + 1, kMaxLabelWidth);
    return {kPadding + labelWidth + (active_ ? kCheckGap + kCheckSize : 0) + kPadding, kHeight};
}

void SearchFilterChip::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QColor ink = active_ ? roles.accent() : roles.text();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as the radius gives fully round ends.
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(active_ ? roles.accent() : roles.border(), 1));
    painter.setBrush(active_ ? withAlpha(roles.accent(), 0.15) : roles.surface());
    painter.drawRoundedRect(box, radius, radius);
    // The wash is drawn over the fill, for hover and for keyboard focus alike.
    if (isHovered() || hasKeyboardFocus())
        paintWash(painter, box, withAlpha(ink, 0.08), radius);

    const QRect content = rect().adjusted(kPadding, 0, -kPadding, 0);
    const int checkWidth = active_ ? kCheckGap + kCheckSize : 0;
    painter.setPen(ink);
    painter.setFont(labelFont());
    // The label gives up the check's width. When the chip is narrower than its hint, the label is
    // elided rather than overlapping the check.
    const QRect labelBox(content.left(), 0, content.width() - checkWidth, height());
    painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(labelFont()).elidedText(label_, Qt::ElideRight, labelBox.width()));
    if (active_) {
        painter.setFont(MaterialIcons::font(kCheckSize));
        // content.right() + 1 is the content's right edge, so the check ends flush with the right
        // padding.
        painter.drawText(QRect(content.right() + 1 - kCheckSize, 0, kCheckSize, height()), Qt::AlignCenter,
                         MaterialIcons::glyph(MaterialIcons::check));
    }
}

} // namespace penwick
