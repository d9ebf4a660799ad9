/*
 * Tests nodeLabel, which cuts a title to fit a node, sizes and inks the text from the radius and
 * fill colour, bolds a selected node and sets the width from the radius. It also tests
 * relativeLuminance on ARGB colours.
 */
#include "services/mindmap/node_label.h"

#include <gtest/gtest.h>

namespace penwick {
namespace {

TEST(NodeLabel, CutsSizesAndInksByRadiusAndColour)
{
    constexpr Argb kDarkBlue = 0xFF0D1B6Eu;
    constexpr Argb kLightYellow = 0xFFFFF59Du;
    // 0xDE is 222 of 255, so this is black at about 87% opacity.
    constexpr Argb kBlack87 = 0xDE000000u;
    constexpr Argb kWhite = 0xFFFFFFFFu;
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    const struct {
        QString title;
        double radius;
        Argb color;
        bool selected;
        QString text;
        Argb ink;
        double size;
    } cases[] = {
        {letters.left(8), 20, kDarkBlue, false, letters.left(8), kWhite, 9},
        {letters.left(9), 20, kDarkBlue, false, QStringLiteral("abcdefg..."), kWhite, 9},
        {letters.left(24), 60, kLightYellow, true, letters.left(24), kBlack87, 14},
        {letters.left(25), 60, kLightYellow, false, letters.left(23) + QStringLiteral("..."), kBlack87, 14},
        {letters, 5, kLightYellow, false, QStringLiteral("abc..."), kBlack87, 9},  // n never below 4
        {letters, 40, 0xFF808080u, false, letters.left(15) + QStringLiteral("..."), kWhite, 14},
        {letters.left(11), 30, 0xFFFFFFFFu, false, letters.left(11), kBlack87, 10.5},
        // A cut never splits a character made of two code units.
        {QStringLiteral("abcdef\U0001F600xyz"), 20, kDarkBlue, false, QStringLiteral("abcdef..."), kWhite, 9},
    };
    // A title over the limit keeps one character fewer than the limit and gets "...". At radius 20
    // the limit is 8, so 9 letters become 7 plus dots. Dark fills get white ink and light fills
    // get the translucent black.
    for (const auto& c : cases) {
        const NodeLabel label = nodeLabel(c.title, c.radius, c.color, c.selected);
        EXPECT_EQ(label.text, c.text) << qPrintable(c.title) << " r=" << c.radius;
        EXPECT_EQ(label.ink, c.ink) << qPrintable(c.title);
        EXPECT_DOUBLE_EQ(label.size, c.size) << c.radius;
        EXPECT_EQ(label.bold, c.selected);
        // In every case the width is 1.6 × radius.
        EXPECT_DOUBLE_EQ(label.width, c.radius * 1.6);
    }
}

TEST(NodeLabel, LuminanceOfTheExtremesAndTheGreenWeight)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(0xFFFFFFFFu), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(0xFF000000u), 0.0);
    // The weights follow the sRGB relative-luminance formula, in which green weighs 0.7152.
    EXPECT_NEAR(relativeLuminance(0xFF00FF00u), 0.7152, 1e-12);
    // Mid grey 0x80 lands near 0.2159 rather than 0.5, because channels are linearised before
    // weighting.
    EXPECT_NEAR(relativeLuminance(0x00808080u), 0.2159, 1e-4);  // alpha is ignored
}

} // namespace
} // namespace penwick
