/*
 * Turns a CardWash into a colour and paints it. cardWashColor prefers selected over hovered and
 * scales the theme role's alpha by the matching opacity. paintCardWash fills the card's rounded
 * rectangle with that colour. CardPainter paints the wash in its constructor, so whatever the card
 * draws afterwards lands on top.
 */
#include "ui/kit/card_wash.h"

#include "ui/theme/current_theme.h"

#include <QWidget>

namespace penwick {
namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    // Multiplies rather than replaces the alpha; e.g. a role colour at alpha 0.8 with opacity 0.5
    // ends at 0.4.
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

QColor cardWashColor(const CardWash& wash, bool selected, bool hovered)
{
    if (selected)
        return withOpacity(CurrentTheme::color(wash.selectedRole), wash.selectedOpacity);
    if (hovered && wash.hoverOpacity > 0)
        return withOpacity(CurrentTheme::color(wash.hoverRole), wash.hoverOpacity);
    // A default-constructed QColor is invalid, which paintCardWash takes as nothing to paint.
    return {};
}

void paintCardWash(QPainter& painter, const QWidget& card, bool selected, const CardWash& wash)
{
    const QColor color = cardWashColor(wash, selected, card.underMouse());
    if (!color.isValid())
        return;
    // Saved and restored so that the caller's pen, brush and hints are unchanged after the wash.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRectF(card.rect()), wash.radius, wash.radius);
    painter.restore();
}

CardPainter::CardPainter(QWidget& card, bool selected, const CardWash& wash) : QPainter(&card)
{
    setRenderHint(QPainter::Antialiasing);
    setRenderHint(QPainter::TextAntialiasing);
    paintCardWash(*this, card, selected, wash);
}

} // namespace penwick
