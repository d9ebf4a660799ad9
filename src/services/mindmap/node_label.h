#pragma once
// How a mindmap node's label reads and looks: the title cut to fit the node, its size, weight
// and colour.

#include "services/mindmap/mindmap_graph.h"

#include <QString>

namespace penwick {

struct NodeLabel {
    QString text;      // the title, or its first n - 1 characters and "..."
    Argb ink = 0;      // black at 87 % on a light node, white on a dark one
    double size = 9;   // text size in content pixels
    bool bold = false;
    double width = 0;  // the width the text is laid out in, at most two lines
};

// The relative luminance of color (its alpha ignored): the sRGB channels made linear, weighted
// 0.2126, 0.7152 and 0.0722.
double relativeLuminance(Argb color);

// The label of a node of radius and color: at most n = radius x 0.4 rounded (4 to 30)
// characters, size radius x 0.35 (9 to 14), bold when selected, laid out within radius x 1.6.
NodeLabel nodeLabel(const QString& title, double radius, Argb color, bool selected);

} // namespace penwick
