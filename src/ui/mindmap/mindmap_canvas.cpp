/*
 * Shows the graph from a MindmapLayout through pan_ and zoom_, and turns mouse, wheel and key
 * input into hover, selection, node drags, panning, zoom and open requests. Mouse input passes
 * through a small gesture state: a press becomes a click, or, once the pointer has moved the drag
 * distance, a node drag handed to the layout or a pan. Selection and hover are kept as ids and
 * turned into layout indices at paint time, so they survive a rebuild only while their ids remain.
 */
#include "ui/mindmap/mindmap_canvas.h"

#include "services/mindmap/mindmap_layout.h"
#include "ui/theme/current_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace penwick {
namespace {

// A wheel notch (120 eighths of a degree) zooms by about 1.35.
constexpr double kWheelZoomPerEighthDegree = 1.0025;
constexpr double kKeyZoom = 1.25;

} // namespace

MindmapCanvas::MindmapCanvas(MindmapLayout& layout, std::function<void()> onDragStarted,
                             std::function<void(const QString&)> onOpen, QWidget* parent)
    : QWidget(parent), layout_(layout), onDragStarted_(std::move(onDragStarted)), onOpen_(std::move(onOpen)),
      painter_(font())
{
    setObjectName(QStringLiteral("mindmapCanvas"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Not opaque: only the graph is drawn, so whatever lies behind the widget shows through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, qOverload<>(&QWidget::update));
}

void MindmapCanvas::resetView()
{
    zoom_ = 1;
    pan_ = QPointF();
    update();
}

void MindmapCanvas::graphRebuilt()
{
    // Cached labels and any gesture belong to the old graph, so the next mouse move starts again
    // from hover.
    painter_.forgetLabels();
    gesture_ = Gesture::none;
    update();
}

void MindmapCanvas::zoomAround(QPointF widgetPoint, double factor)
{
    // Clamped to kMinZoom..kMaxZoom; at a limit the view stays where it is.
    const double zoom = std::clamp(zoom_ * factor, kMinZoom, kMaxZoom);
    if (zoom == zoom_)
        return;
    const QPointF content = toContent(widgetPoint);
    zoom_ = zoom;
    // Keeps the content point under widgetPoint, since paintGraph maps content c to pan_ + c *
    // zoom_. For example, from zoom 1 and pan 0, doubling around (100,50) sets pan_ to (-100,-50).
    pan_ = widgetPoint - content * zoom_;
    update();
}

std::optional<qsizetype> MindmapCanvas::indexOf(const std::optional<QString>& id) const
{
    if (!id)
        return std::nullopt;
    const QList<GraphNode>& nodes = layout_.nodes();
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        // A linear search. An id that is no longer in the layout gives nullopt, so a stale
        // selection or hover draws nothing.
        if (nodes[i].id == *id)
            return i;
    }
    return std::nullopt;
}

std::optional<QString> MindmapCanvas::idAt(QPointF widgetPoint) const
{
    if (const std::optional<qsizetype> hit = layout_.hitTest(toContent(widgetPoint)))
        return layout_.nodes()[*hit].id;
    return std::nullopt;
}

void MindmapCanvas::setHovered(const std::optional<QString>& id)
{
    if (id == hovered_)
        return;
    hovered_ = id;
    setCursor(hovered_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

void MindmapCanvas::hoverAt(QPointF widgetPoint) { setHovered(idAt(widgetPoint)); }

void MindmapCanvas::paintGraph(QPainter& painter)
{
    const TesselThemeExtension& roles = CurrentTheme::instance().roles();
    const MindmapColors colors{roles.color(ColorRole::text), roles.color(ColorRole::accent),
                               roles.color(ColorRole::border)};
    painter.save();
    painter.translate(pan_);
    painter.scale(zoom_, zoom_);
    // The content-space rectangle that is in view, taken from the widget's corners.
    const QRectF visible(toContent(QPointF(0, 0)), toContent(QPointF(width(), height())));
    painter_.paint(painter, layout_.graph(), indexOf(selected_), indexOf(hovered_), colors, zoom_, visible);
    painter.restore();
}

void MindmapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintGraph(painter);
}

void MindmapCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    gesture_ = Gesture::pressed;
    pressedAt_ = event->position();
    lastPointer_ = event->position();
}

void MindmapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    switch (gesture_) {
    case Gesture::none:
        hoverAt(at);
        return;
    case Gesture::pressed:
        // Below the system drag distance the press can still become a click.
        if ((at - pressedAt_).manhattanLength() < QApplication::startDragDistance())
            return;
        // Tested at the press point rather than the current pointer, so a drag takes the node that
        // the press landed on.
        if (layout_.startDrag(toContent(pressedAt_))) {
            gesture_ = Gesture::draggingNode;
            onDragStarted_();
        } else {
            gesture_ = Gesture::panning;
        }
        break;
    case Gesture::draggingNode:
    case Gesture::panning:
        break;
    }
    if (gesture_ == Gesture::draggingNode) {
        layout_.dragTo(toContent(at));
    } else {
        // The first step after the threshold is measured from the press point, so no travel is
        // lost.
        pan_ += at - lastPointer_;
    }
    lastPointer_ = at;
    update();
}

void MindmapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (gesture_ == Gesture::pressed) {
        // A click on empty space gives nullopt, which clears the selection.
        selected_ = idAt(event->position());
        update();
    } else if (gesture_ == Gesture::draggingNode) {
        layout_.endDrag();
    }
    gesture_ = Gesture::none;
    hoverAt(event->position());
}

void MindmapCanvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (const std::optional<QString> id = idAt(event->position())) {
        selected_ = id;
        gesture_ = Gesture::none;
        update();
        onOpen_(*id);
    }
}

void MindmapCanvas::wheelEvent(QWheelEvent* event)
{
    const int degrees = event->angleDelta().y();
    if (degrees == 0) {
        event->ignore();
        return;
    }
    // Raises the factor to the power of the eighth-degree delta: +120 zooms by about 1.35 and -120
    // by about 0.74.
    zoomAround(event->position(), std::pow(kWheelZoomPerEighthDegree, degrees));
    event->accept();
}

void MindmapCanvas::keyPressEvent(QKeyEvent* event)
{
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Enter opens the selection only while its id is still in the layout.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && indexOf(selected_)) {
        onOpen_(*selected_);
    } else if (event->modifiers() & Qt::ControlModifier
               && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal)) {
        zoomAround(centre, kKeyZoom);
    } else if (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_Minus) {
        zoomAround(centre, 1 / kKeyZoom);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void MindmapCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // During a gesture the hover stays as it is; mouseReleaseEvent recomputes it.
    if (gesture_ == Gesture::none)
        setHovered(std::nullopt);
}

} // namespace penwick
