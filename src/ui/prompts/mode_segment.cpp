/*
 * Draws one checkable segment by hand: a rounded outline, an accent wash when checked or when
 * hovered or focused, and the icon glyph followed by the label, centred as one group. sizeHint and
 * paintEvent measure with the same labelFont, so the width they compute is the one actually drawn.
 */
#include "ui/prompts/mode_segment.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

namespace penwick {
namespace {

constexpr int kIconSize = 16;
constexpr int kTextSize = 12;
constexpr int kPadX = 10;
constexpr int kGap = 4;
constexpr int kHeight = 34;

} // namespace

// Checkable, so the dialog's setChecked calls decide which segment draws as chosen; the label
// doubles as the accessible name.
ModeSegment::ModeSegment(char16_t icon, const QString& label, QWidget* parent) : KitButton(parent), icon_(icon)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
}

// The widget's font at 12 px and medium weight; sizeHint and paintEvent both use it so their
// measurements agree.
QFont ModeSegment::labelFont() const
{
    QFont f = font();
    f.setPixelSize(kTextSize);
    f.setWeight(QFont::Medium);
    return f;
}

// For a label 60 px wide: 2×10 + 16 + 4 + 60 gives 100 wide, always 34 high.
QSize ModeSegment::sizeHint() const
{
    return {2 * kPadX + kIconSize + kGap + QFontMetrics(labelFont()).horizontalAdvance(text()), kHeight};
}

void ModeSegment::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px antialiased outline on whole pixel rows inside the widget
    // instead of half outside it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool chosen = isChecked();
    const QColor accent = CurrentTheme::color(ColorRole::accent);
    // A checked segment gets the stronger 0.18 wash whether or not it is hovered; hover or
    // keyboard focus alone gives 0.08.
    if (chosen)
        paintWash(painter, box, withAlpha(accent, 0.18), 8);
    else if (isHovered() || hasKeyboardFocus())
        paintWash(painter, box, withAlpha(accent, 0.08), 8);
    painter.setPen(chosen ? accent : CurrentTheme::color(ColorRole::border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 8, 8);

    const QColor ink = chosen ? accent : CurrentTheme::color(ColorRole::textMuted);
    painter.setPen(ink);
    const int contentWidth = kIconSize + kGap + QFontMetrics(labelFont()).horizontalAdvance(text());
    // Centres icon and label as one group: content 80 in width 100 gives x = 10. When the widget
    // is narrower, such as width 70, (70 − 80) / 2 is −5, so x clamps to 5 and the label runs past
    // the right edge.
    int x = std::max(kPadX / 2, (width() - contentWidth) / 2);
    painter.setFont(MaterialIcons::font(kIconSize));
    painter.drawText(QRect(x, 0, kIconSize, height()), Qt::AlignCenter, MaterialIcons::glyph(icon_));
    x += kIconSize + kGap;
    painter.setFont(labelFont());
    // The label's box runs from x to the right edge, left-aligned, so a label that does not fit is
    // cut off there.
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace penwick
