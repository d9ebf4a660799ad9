/*
 * Paints a small rounded label: a wash of the role's colour at low alpha, then an optional icon in
 * the Material icons font and the text in the full colour. The layout size comes from sizeHint(),
 * and setters that change the content ask the layout to measure again.
 */
#include "ui/prompts/prompt_chip.h"

#include "ui/theme/current_theme.h"
#include "ui/theme/material_icons.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace penwick {
namespace {

constexpr int kTextSize = 11;
constexpr int kIconSize = 12;
constexpr int kPadX = 8;
constexpr int kPadY = 3;
constexpr int kGap = 4;
constexpr int kWashAlpha = 30;

} // namespace

PromptChip::PromptChip(char16_t icon, const QString& text, ColorRole role, QWidget* parent)
    : QWidget(parent), icon_(icon), text_(text), role_(role)
{
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void PromptChip::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void PromptChip::setIcon(char16_t icon)
{
    icon_ = icon;
    // Adding or removing the icon changes the width, hence updateGeometry().
    updateGeometry();
    update();
}

void PromptChip::setRole(ColorRole role)
{
    role_ = role;
    // A role change keeps the size, so only a repaint is needed.
    update();
}

QFont PromptChip::textFont() const
{
    QFont f = font();
    f.setPixelSize(kTextSize);
    f.setWeight(QFont::Medium);
    return f;
}

QSize PromptChip::sizeHint() const
{
    const QFontMetrics metrics(textFont());
    // Padding on both sides plus the text, and the icon and gap when present: a 40 px text with an
    // icon gives 16 + 40 + 16 = 72 px; the height is the taller of text and icon plus 6.
    int width = 2 * kPadX + metrics.horizontalAdvance(text_);
    if (icon_)
        width += kIconSize + kGap;
    const int height = std::max(metrics.height(), kIconSize) + 2 * kPadY;
    return {width, height};
}

void PromptChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = CurrentTheme::color(role_);
    QColor wash = ink;
    wash.setAlpha(kWashAlpha);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, wash);

    painter.setPen(ink);
    int x = kPadX;
    // An icon value of 0 means no icon, and the text then starts at the left padding.
    if (icon_) {
        painter.setFont(MaterialIcons::font(kIconSize));
        painter.drawText(QRect(x, 0, kIconSize, height()), Qt::AlignCenter, MaterialIcons::glyph(icon_));
        x += kIconSize + kGap;
    }
    painter.setFont(textFont());
    painter.drawText(QRect(x, 0, width() - x - kPadX + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
}

} // namespace penwick
