/*
 * Draws the mindmap in two passes: edges first, batched into plain and highlighted groups so each
 * group costs one line call and one path fill, then nodes with their labels on top. Discs and
 * labels are drawn from cached images wherever their device size allows, and from shapes and text
 * otherwise. Labels are laid out once per node look in labels_ (keyed by node index) and reused
 * until the title, radius, colour or selection changes. Disc images live in discs_, keyed by their
 * device-pixel look, so nodes that look alike share one image.
 */
#include "ui/mindmap/mindmap_painter.h"

#include "services/mindmap/node_label.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace penwick {
namespace {

constexpr double kArrowSize = 6;
constexpr double kArrowSpread = 2.5;
constexpr double kMinLabelPixels = 6;
constexpr int kMaxLabelLines = 2;
// Discs up to this radius in device pixels are drawn from images, with the radius rounded to a
// whole pixel; larger ones (few fit on screen) are drawn as shapes.
constexpr double kMaxImageRadius = 128;
constexpr qsizetype kMaxDiscImages = 512;
constexpr double kLabelMargin = 8;  // device pixels each side of a label's image
const QString kEllipsis = QStringLiteral("...");

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

QColor colorOf(Argb argb) { return QColor::fromRgba(argb); }

// The tip lies 6 units along the edge direction from the midpoint; the two back corners are turned
// 2.5 radians either way, which puts them behind the midpoint, so the triangle points at the
// target.
void addArrow(QPainterPath& path, const QPointF& from, const QPointF& to)
{
    const QPointF middle = (from + to) / 2;
    const double a = std::atan2(to.y() - from.y(), to.x() - from.x());
    const auto corner = [&](double angle) {
        return middle + QPointF(std::cos(angle), std::sin(angle)) * kArrowSize;
    };
    path.moveTo(corner(a));
    path.lineTo(corner(a + kArrowSpread));
    path.lineTo(corner(a - kArrowSpread));
    path.closeSubpath();
}

// text cut so that it and "..." fit within width.
QString elide(const QString& text, const QFontMetricsF& metrics, double width)
{
    // Works on a copy and only ever shortens it, so the loop ends at the latest when the text is
    // empty; then the result is the ellipsis alone.
    QString kept = text;
    while (!kept.isEmpty() && metrics.horizontalAdvance(kept + kEllipsis) > width)
        kept.chop(kept.size() >= 2 && kept.at(kept.size() - 1).isLowSurrogate() ? 2 : 1);
    return kept.trimmed() + kEllipsis;
}

} // namespace

void MindmapPainter::drawLines(QPainter& painter, const Label& label, QPointF topLeft, double blockWidth)
{
    painter.setFont(label.font);
    painter.setPen(label.ink);
    double y = topLeft.y();
    for (qsizetype line = 0; line < label.lines.size(); ++line) {
        // Each line is centred within the block: a 30-wide line in a 50-wide block starts 10 units
        // in from topLeft.
        painter.drawStaticText(QPointF(topLeft.x() + (blockWidth - label.widths[line]) / 2, y), label.lines[line]);
        y += label.lineHeight;
    }
}

// The image is in device pixels: blockWidth 50 at scale 1.5 gives a width of ceil(75 + 16) = 91.
// The extra pixel of height absorbs rounding. The translate by kLabelMargin must match the margin
// that paint() subtracts when it places the image.
QImage MindmapPainter::labelImage(const Label& label, double blockWidth, double scale)
{
    // Text set at another zoom can come out wider than its metrics say: leave room on both sides.
    const QSize size(int(std::ceil(blockWidth * scale + 2 * kLabelMargin)),
                     int(std::ceil(label.lineHeight * label.lines.size() * scale)) + 1);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setRenderHint(QPainter::Antialiasing, true);
    onImage.translate(kLabelMargin, 0);
    onImage.scale(scale, scale);
    drawLines(onImage, label, QPointF(0, 0), blockWidth);
    return image;
}

MindmapPainter::Label& MindmapPainter::labelOf(qsizetype index, const GraphNode& node, bool selected)
{
    Label& label = labels_[index];
    // The cache check compares every input to nodeLabel, so a change of title, radius, colour or
    // selection lays the label out again; an entry with no lines (newly default-inserted by
    // labels_[index]) always does.
    if (label.lines.size() > 0 && label.title == node.title && label.radius == node.radius && label.bold == selected
        && label.color == node.color)
        return label;

    const NodeLabel rule = nodeLabel(node.title, node.radius, node.color, selected);
    // Keeps labelImages_ equal to the number of labels holding an image, because the reset below
    // throws this one's image away.
    if (!label.image.isNull())
        --labelImages_;
    label = Label();
    label.title = node.title;
    label.radius = node.radius;
    label.bold = selected;
    label.color = node.color;
    label.ink = QColor::fromRgba(rule.ink);
    label.size = rule.size;

    QFont font = font_;
    // The pixel size is rounded and held at least 1, since QFont rejects a pixel size below 1.
    font.setPixelSize(std::max(1, int(std::lround(rule.size))));
    font.setBold(rule.bold);
    label.font = font;
    const QFontMetricsF metrics(font);
    label.lineHeight = metrics.height();

    QTextLayout layout(rule.text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(rule.width);
        // Stops after kMaxLabelLines lines: the second line takes the whole remaining text, not
        // just what the layout put on it, and is elided if it is wider than rule.width.
        if (lines.size() == kMaxLabelLines - 1) {
            // The last line holds the rest, cut when it does not fit.
            const QString rest = rule.text.mid(line.textStart()).trimmed();
            lines.append(metrics.horizontalAdvance(rest) <= rule.width ? rest : elide(rest, metrics, rule.width));
            break;
        }
        lines.append(rule.text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    // Guarantees at least one line and one width, which paint() relies on when it takes the
    // maximum of widths.
    if (lines.isEmpty())
        lines.append(QString());

    for (const QString& text : std::as_const(lines)) {
        QStaticText line(text);
        line.setTextFormat(Qt::PlainText);
        line.setPerformanceHint(QStaticText::AggressiveCaching);
        // Preparing with the identity transform and the label's font lays the text out now, so
        // drawing it later costs less.
        line.prepare(QTransform(), font);
        label.lines.append(line);
        label.widths.append(metrics.horizontalAdvance(text));
    }
    return label;
}

void MindmapPainter::drawDisc(QPainter& painter, QPointF device, double radius, const QColor& fill, const QPen& rim)
{
    // Rounding the radius to whole pixels limits how many distinct images the cache holds: radii
    // 10.4 and 9.6 both share the image for 10. The rim width is kept in hundredths for the same
    // reason.
    const double pixels = std::round(radius);
    const DiscKey key{fill.rgba(), rim.color().rgba(), int(std::lround(rim.widthF() * 100)), int(pixels)};
    auto image = discs_.constFind(key);
    if (image == discs_.constEnd()) {
        // Once 512 looks are cached the whole cache is dropped rather than evicting single
        // entries, which bounds the memory it uses.
        if (discs_.size() >= kMaxDiscImages)
            discs_.clear();
        // The image holds the disc, its rim overhang and 2 spare pixels each side: radius 10 with
        // a 1.5 rim gives ceil(21.5) + 4 = 26 pixels square, centred at 13.
        const int side = int(std::ceil(2 * pixels + rim.widthF())) + 4;
        QImage disc(side, side, QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        QPainter onDisc(&disc);
        onDisc.setRenderHint(QPainter::Antialiasing, true);
        onDisc.setBrush(fill);
        onDisc.setPen(rim);
        onDisc.drawEllipse(QPointF(side / 2.0, side / 2.0), pixels, pixels);
        onDisc.end();
        image = discs_.insert(key, disc);
    }
    const QPointF corner = device - QPointF(image->width() / 2.0, image->height() / 2.0);
    // Snapping the corner to whole pixels keeps the image unresampled and sharp.
    painter.drawImage(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))), *image);
}

void MindmapPainter::paint(QPainter& painter, const MindmapGraph& graph, std::optional<qsizetype> selected,
                           std::optional<qsizetype> hovered, const MindmapColors& colors, double scale,
                           const QRectF& visible)
{
    if (graph.nodes.isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Comparing an index with an empty optional is false, so with nothing selected or hovered no
    // edge is highlighted.
    const auto marked = [&](qsizetype index) { return index == selected || index == hovered; };
    // Edges are straight, so one whose bounding box misses the screen is off screen.
    const auto onScreen = [&](const QPointF& a, const QPointF& b) {
        // The box is padded by the arrow size so an arrowhead poking past a nearly horizontal or
        // vertical edge still counts as visible.
        return QRectF(a, b).normalized().adjusted(-kArrowSize, -kArrowSize, kArrowSize, kArrowSize).intersects(visible);
    };

    QList<QLineF> plainLines;
    QPainterPath plainArrows;
    QList<QLineF> markedLines;
    QPainterPath markedArrows;
    for (const GraphEdge& edge : graph.edges) {
        // Edges naming a node index outside the list are skipped rather than read out of range.
        if (edge.source < 0 || edge.target < 0 || edge.source >= graph.nodes.size() || edge.target >= graph.nodes.size())
            continue;
        const QPointF from = graph.nodes[edge.source].position;
        const QPointF to = graph.nodes[edge.target].position;
        if (!onScreen(from, to))
            continue;
        const bool highlighted = marked(edge.source) || marked(edge.target);
        (highlighted ? markedLines : plainLines).append(QLineF(from, to));
        addArrow(highlighted ? markedArrows : plainArrows, from, to);
    }
    const auto drawEdges = [&](const QList<QLineF>& lines, const QPainterPath& arrows, const QColor& color, double width) {
        if (lines.isEmpty())
            return;
        painter.setPen(QPen(color, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawLines(lines);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(arrows);
    };
    drawEdges(plainLines, plainArrows, withAlpha(colors.border, 0.5), 1.5);
    // The highlighted group is drawn second so it lies over the plain edges.
    drawEdges(markedLines, markedArrows, withAlpha(colors.accent, 0.8), 2.5);

    // Below scale 2/3 (for example 0.5 gives 4.5 pixels) no label can be readable, so the loop
    // skips labelOf and its layout work entirely.
    const bool labelsReadable = 9 * scale >= kMinLabelPixels;
    const QTransform world = painter.worldTransform();  // 9 is the smallest label size
    for (qsizetype i = 0; i < graph.nodes.size(); ++i) {
        const GraphNode& node = graph.nodes[i];
        const QRectF box(node.position.x() - node.radius, node.position.y() - node.radius, 2 * node.radius,
                         2 * node.radius);
        if (!box.adjusted(-2, -2, 2, 2).intersects(visible))
            continue;
        const QColor color = colorOf(node.color);
        const bool isHovered = i == hovered;
        const bool isSelected = i == selected;
        const QColor fill = withAlpha(color, isHovered ? 0.9 : 0.7);
        QPen rim = isSelected ? QPen(colors.text, 3) : isHovered ? QPen(colors.accent, 2) : QPen(withAlpha(color, 0.9), 1.5);
        if (node.radius * scale <= kMaxImageRadius) {
            // The disc image is drawn with an identity transform, so the rim width has to be
            // scaled here by hand; the world transform is restored right after. Larger discs are
            // drawn through the painter's transform, which scales the pen itself.
            rim.setWidthF(rim.widthF() * scale);
            painter.setWorldTransform(QTransform());
            drawDisc(painter, world.map(node.position), node.radius * scale, fill, rim);
            painter.setWorldTransform(world);
        } else {
            painter.setBrush(fill);
            painter.setPen(rim);
            painter.drawEllipse(node.position, node.radius, node.radius);
        }

        if (!labelsReadable)
            continue;
        Label& label = labelOf(i, node, isSelected);
        if (label.size * scale < kMinLabelPixels)
            continue;
        const double blockWidth = *std::max_element(label.widths.cbegin(), label.widths.cend());
        const QPointF topLeft(node.position.x() - blockWidth / 2,
                              node.position.y() - label.lineHeight * label.lines.size() / 2);
        // A label's image is remade at each new zoom only while under the image limit; a label
        // that gets a new image without having had one adds to the count.
        if (label.imageScale != scale && labelImages_ < kMaxLabelImages) {
            if (label.image.isNull())
                ++labelImages_;
            label.image = labelImage(label, blockWidth, scale);
            label.imageScale = scale;
        }
        // When the limit stopped a new image being made, the scales differ and the label falls
        // through to plain text drawn in content coordinates.
        if (label.imageScale == scale) {
            const QPointF device = world.map(topLeft);
            painter.setWorldTransform(QTransform());
            painter.drawImage(QPoint(int(std::lround(device.x() - kLabelMargin)), int(std::lround(device.y()))),
                              label.image);
            painter.setWorldTransform(world);
            continue;
        }
        drawLines(painter, label, topLeft, blockWidth);
    }
}

} // namespace penwick
