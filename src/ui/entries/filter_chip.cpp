/*
 * A KitButton that draws one Material Icons glyph centred in a small fixed square. setOn stores
 * the state, mirrors it into the widget's "on" property and repaints; paintEvent picks the wash
 * and the glyph colour from that state and from hover each time it runs, so theme changes show on
 * the next paint.
 */
#include "ui/entries/filter_chip.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QPainter>

namespace penwick {
namespace {

constexpr int kIconSize = 14;
constexpr int kPadding = 5;
constexpr int kRadius = 6;
constexpr double kOnOpacity = 0.12;
constexpr double kHoverOpacity = 0.08;

} // namespace

EntryListPanel::FilterChip::FilterChip(char16_t icon, QWidget* parent) : KitButton(parent), icon_(icon)
{
    // Tab reaches the chip from the keyboard; a mouse click does not give it focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Starts in step with on_, which is false.
    setProperty("on", false);
}

void EntryListPanel::FilterChip::setOn(bool on)
{
    // An unchanged value neither touches the property nor repaints.
    if (on == on_)
        return;
    on_ = on;
    setProperty("on", on);
    update();
}

QSize EntryListPanel::FilterChip::sizeHint() const
{
    // 14 + 2 × 5 gives a 24 × 24 square.
    return {kIconSize + 2 * kPadding, kIconSize + 2 * kPadding};
}

void EntryListPanel::FilterChip::paintEvent(QPaintEvent*)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // On takes precedence over hover: a chip that is on keeps the accent wash under the mouse.
    if (on_)
        paintWash(painter, rect(), withAlpha(roles.accent(), kOnOpacity), kRadius);
    else if (isHovered())
        paintWash(painter, rect(), withAlpha(roles.textMuted(), kHoverOpacity), kRadius);
    painter.setPen(on_ ? roles.accent() : roles.textMuted());
    painter.setFont(MaterialIcons::font(kIconSize));
    painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::glyph(icon_));
}

} // namespace penwick
