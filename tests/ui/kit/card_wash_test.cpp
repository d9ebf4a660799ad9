/*
 * Checks the card tint two ways: cardWashColor picks a colour from the selected and hovered flags,
 * and paintCardWash paints that tint over a widget-sized area. Each case compares the chosen
 * colour with the theme role faded by the wash's opacity. It then paints onto a transparent 60 by
 * 40 image and reads back the centre and corner pixels.
 */
#include "ui/kit/card_wash.h"
#include "ui/theme/current_theme.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace penwick {
namespace {

// The tint follows selection first, then the mouse, in the roles and opacities asked for; it
// keeps to the rounded corners and leaves the painter as it found it.
TEST(CardWashTest, TintFollowsSelectionThenHoverAndLeavesThePainterAlone)
{
    // Selection uses accent at 0.5, hover uses error at 0.25, and the corner radius is 8.
    const CardWash wash{ColorRole::accent, 0.5, ColorRole::error, 0.25, 8};
    // Same wash with a hover opacity of 0.0, so hovering alone leaves nothing painted.
    const CardWash noHover{ColorRole::accent, 0.5, ColorRole::error, 0.0, 8};
    // Scales the role's own alpha by the opacity, so an opaque accent at 0.5 ends near alpha 128.
    const auto faded = [](ColorRole role, qreal opacity) {
        QColor c = CurrentTheme::color(role);
        c.setAlphaF(c.alphaF() * opacity);
        return c;
    };
    struct Case {
        const char* name;
        const CardWash& wash;
        bool selected;
        bool hovered;
        QColor expected;  // invalid: nothing painted
    };
    const Case cases[] = {
        {"selected", wash, true, false, faded(ColorRole::accent, 0.5)},
        {"selected and hovered", wash, true, true, faded(ColorRole::accent, 0.5)},
        {"hovered", wash, false, true, faded(ColorRole::error, 0.25)},
        {"neither", wash, false, false, QColor()},
        {"hovered without a hover tint", noHover, false, true, QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cardWashColor(c.wash, c.selected, c.hovered), c.expected);

        QWidget card;
        card.resize(60, 40);
        // paintCardWash takes no hover argument, so the hover flag is set on the widget as
        // WA_UnderMouse.
        card.setAttribute(Qt::WA_UnderMouse, c.hovered);
        QImage image(card.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // A pen and brush are set first so the checks below can show they are restored afterwards.
        painter.setPen(Qt::red);
        painter.setBrush(Qt::blue);
        paintCardWash(painter, card, c.selected, c.wash);
        EXPECT_EQ(painter.pen().color(), QColor(Qt::red));
        EXPECT_EQ(painter.brush().color(), QColor(Qt::blue));
        EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
        painter.end();

        const QColor centre = image.pixelColor(30, 20);
        if (!c.expected.isValid()) {
            EXPECT_EQ(centre.alpha(), 0);
            continue;
        }
        // The tolerances allow for rounding when the tint is blended onto the transparent image.
        EXPECT_NEAR(centre.alpha(), c.expected.alpha(), 2);
        EXPECT_NEAR(centre.red(), c.expected.red(), 3);
        EXPECT_NEAR(centre.green(), c.expected.green(), 3);
        EXPECT_NEAR(centre.blue(), c.expected.blue(), 3);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);  // outside the rounded corner
    }
}

} // namespace
} // namespace penwick
