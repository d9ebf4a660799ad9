/*
 * Sizes and paints the mood button by hand: the symbol from text() in an emoji-first font, a
 * drop-down arrow at the right, and a rounded wash for hover, focus and press.
 */
#include "ui/metadata/mood_button.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>

namespace penwick::metadata {
namespace {

constexpr int kSymbolSize = 18;
constexpr int kArrowSize = 16;
constexpr int kPadding = 6;
constexpr int kHeight = 28;
constexpr int kRadius = 8;
constexpr qreal kHoverAlpha = 30 / 255.0;

} // namespace

MoodButton::MoodButton(QWidget* parent) : KitButton(parent)
{
    setToolTip(QStringLiteral("Set mood"));
    setAccessibleName(QStringLiteral("Set mood"));
    // The button can take focus by Tab but not by a click.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont MoodButton::withColourEmoji(QFont base)
{
    base.setFamilies({QStringLiteral("Noto Color Emoji"), base.family()});
    return base;
}

QFont MoodButton::symbolFont() const
{
    QFont f = withColourEmoji(font());
    f.setPixelSize(kSymbolSize);
    return f;
}

QSize MoodButton::sizeHint() const
{
    // The symbol is at least kSymbolSize wide. For example, a symbol with an advance of 22 gives 6
    // + 22 + 16 + 3 = 47 by 28.
    const int symbolWidth = qMax(kSymbolSize, QFontMetrics(symbolFont()).horizontalAdvance(text()));
    return {kPadding + symbolWidth + kArrowSize + kPadding / 2, kHeight};
}

void MoodButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const CurrentTheme& theme = CurrentTheme::instance();

    if (isDown() || isHovered() || hasFocus())
        paintWash(painter, rect(), withAlpha(theme.roles().textMuted(), (isDown() ? 2 : 1) * kHoverAlpha), kRadius);

    // The arrow sits 3 pixels from the right edge and is centred vertically; the symbol takes the
    // space from the left padding up to the arrow.
    const QRect arrowBox(width() - kPadding / 2 - kArrowSize, (height() - kArrowSize) / 2, kArrowSize, kArrowSize);
    const QRect symbolBox(kPadding, 0, arrowBox.left() - kPadding, height());
    painter.setPen(theme.roles().text());
    painter.setFont(symbolFont());
    painter.drawText(symbolBox, Qt::AlignCenter, text());
    painter.setPen(theme.roles().textMuted());
    painter.setFont(MaterialIcons::font(kArrowSize));
    painter.drawText(arrowBox, Qt::AlignCenter, MaterialIcons::glyph(MaterialIcons::arrowDropDown));
}

} // namespace penwick::metadata
