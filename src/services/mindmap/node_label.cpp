/*
 * Derives how a node's title is drawn. The title is cut to a length that grows with the radius,
 * the ink is chosen from the fill's sRGB relative luminance, and the font size and text width are
 * scaled from the radius.
 */
#include "services/mindmap/node_label.h"

#include <algorithm>
#include <cmath>

namespace penwick {
namespace {

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(Argb color)
{
    return 0.2126 * linear(int((color >> 16) & 0xFF)) + 0.7152 * linear(int((color >> 8) & 0xFF))
        + 0.0722 * linear(int(color & 0xFF));
}

NodeLabel nodeLabel(const QString& title, double radius, Argb color, bool selected)
{
    NodeLabel label;
    // Example: radius 40 allows 16 units. A cut title keeps limit − 1 units plus "...", so a
    // 20-unit title becomes 15 units and "...".
    const qsizetype limit = std::clamp<qsizetype>(qsizetype(std::lround(radius * 0.4)), 4, 30);
    if (title.size() > limit) {
        qsizetype keep = limit - 1;
        if (title.at(keep - 1).isHighSurrogate())
            --keep;  // never split a character in two
        label.text = title.left(keep) + QStringLiteral("...");
    } else {
        label.text = title;
    }
    // Fills with a luminance above 0.5 get translucent black ink, and the others opaque white.
    label.ink = relativeLuminance(color) > 0.5 ? 0xDE000000u : 0xFFFFFFFFu;
    label.size = std::clamp(radius * 0.35, 9.0, 14.0);
    label.bold = selected;
    label.width = radius * 1.6;
    return label;
}

} // namespace penwick
