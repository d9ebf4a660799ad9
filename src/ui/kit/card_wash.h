#pragma once
// The tint a list card lies on: one colour while it is selected, a fainter one while the mouse
// is over it, so that every list marks its cards the same way.

#include "core/theme/color_role.h"

#include <QColor>
#include <QPainter>

class QWidget;

namespace penwick {

// Which role tints a card, at which opacity (0..1), and the radius of its corners. A hover
// opacity of 0 leaves a card that is not selected bare under the mouse.
struct CardWash {
    ColorRole selectedRole = ColorRole::accent;
    qreal selectedOpacity = 0.0;
    ColorRole hoverRole = ColorRole::accent;
    qreal hoverOpacity = 0.0;
    qreal radius = 8.0;
};

// The colour of wash for a card in that state, from CurrentTheme; selected wins over hovered.
// An invalid colour when the card is neither (or its hover opacity is 0).
QColor cardWashColor(const CardWash& wash, bool selected, bool hovered);

// Fills card's rectangle, with rounded corners, in the colour of wash for selected and for
// card.underMouse(); paints nothing when that colour is invalid. The painter's pen, brush and
// hints are as they were afterwards. A card that should repaint as the mouse comes and goes
// sets Qt::WA_Hover.
void paintCardWash(QPainter& painter, const QWidget& card, bool selected, const CardWash& wash);

// The painter a card's paintEvent draws with: on card, antialiasing shapes and text, with the
// card's wash (paintCardWash) already painted under whatever the card draws next.
class CardPainter final : public QPainter {
public:
    CardPainter(QWidget& card, bool selected, const CardWash& wash);
};

} // namespace penwick
