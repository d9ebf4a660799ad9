#pragma once
// MindmapPainter: draws a mindmap graph in content coordinates: edges with arrowheads at their
// midpoints, then the nodes with their outlines and labels, skipping what lies off screen.

#include "services/mindmap/mindmap_graph.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPen>
#include <QList>
#include <QRectF>
#include <QStaticText>

#include <optional>

class QPainter;

namespace penwick {

// The theme colours a mindmap is drawn with.
struct MindmapColors {
    QColor text;
    QColor accent;
    QColor border;
};

// Contract: paint() expects the painter to map content coordinates to the device at scale
// (the view's zoom); visible is the part of the content plane on screen. Nothing is drawn
// without nodes. An edge touching the selected or hovered node is drawn in the accent colour at
// 80 %, 2.5 wide, over the others (border colour at 50 %, 1.5 wide); its arrowhead is a
// triangle of size 6 at the midpoint, pointing at the target. A node is a disc of its colour
// (90 % hovered, 70 % otherwise) with a rim: 3 wide in the text colour when selected, else
// 2 wide in accent when hovered, else 1.5 wide in its colour at 90 %. Its label (nodeLabel) is
// at most two centred lines within radius x 1.6, the block centred on the node, and is skipped
// when its text would be under 6 device pixels high. Widths scale with the zoom. A disc up to
// 128 device pixels in radius is drawn from an image made once per look, with its radius
// rounded to a whole device pixel and its place to the nearest pixel; so is a label (up to
// kMaxLabelImages of them, drawn again at each new zoom).
class MindmapPainter {
public:
    // font: the family and style labels are set in (their size and weight are the label's).
    static constexpr qsizetype kMaxLabelImages = 4000;

    explicit MindmapPainter(QFont font = QFont()) : font_(std::move(font)) {}

    void paint(QPainter& painter, const MindmapGraph& graph, std::optional<qsizetype> selected,
               std::optional<qsizetype> hovered, const MindmapColors& colors, double scale, const QRectF& visible);

    // Drops the laid-out labels; call when the graph was built again.
    void forgetLabels()
    {
        labels_.clear();
        labelImages_ = 0;
    }

private:
    struct Label {
        QString title;
        double radius = 0;
        bool bold = false;
        Argb color = 0;
        QColor ink;
        QFont font;
        double size = 0;
        QList<QStaticText> lines;
        QList<double> widths;
        double lineHeight = 0;
        QImage image;  // the lines drawn at imageScale, once drawn
        double imageScale = 0;
    };

    Label& labelOf(qsizetype index, const GraphNode& node, bool selected);
    static void drawLines(QPainter& painter, const Label& label, QPointF topLeft, double blockWidth);
    static QImage labelImage(const Label& label, double blockWidth, double scale);
    // Draws a disc with its rim centred on device, from an image made once per look and size.
    void drawDisc(QPainter& painter, QPointF device, double radius, const QColor& fill, const QPen& rim);

    QFont font_;
    QHash<qsizetype, Label> labels_;
    qsizetype labelImages_ = 0;  // labels holding an image; past kMaxLabelImages the rest draw text
    // A disc's look in device pixels: its fill, rim colour, rim width in hundredths, radius.
    struct DiscKey {
        QRgb fill = 0;
        QRgb rim = 0;
        int rimWidth = 0;
        int radius = 0;
        friend bool operator==(const DiscKey&, const DiscKey&) = default;
        friend size_t qHash(const DiscKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.fill, key.rim, key.rimWidth, key.radius);
        }
    };

    QHash<DiscKey, QImage> discs_;
};

} // namespace penwick
