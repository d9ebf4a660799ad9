#pragma once
// MindmapCanvas: the mindmap's drawing surface: zoom and pan, hover, tap selection, dragging
// nodes, and opening a node's entry with a double-click or Enter.

#include "ui/mindmap/mindmap_painter.h"

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace penwick {

class MindmapLayout;

// Contract: pointer positions are mapped into content coordinates through the inverse of the
// view transform (zoom, then pan) before they reach the layout. The wheel and Ctrl+plus/minus
// zoom from kMinZoom to kMaxZoom around the pointer (the centre for keys). A press that moves
// past the drag distance starts a drag at the pressed point: on a node it drags that node
// (onDragStarted runs, to run the frame clock), on empty canvas it pans. A press released
// without moving is a tap: it selects the node under the pointer or clears the selection. A
// double-click on a node, or Enter with a node selected, hands its id to onOpen. Hover and
// selection are node ids; a node hovered shows a pointing hand.
class MindmapCanvas final : public QWidget {
public:
    static constexpr double kMinZoom = 0.1;
    static constexpr double kMaxZoom = 5;

    MindmapCanvas(MindmapLayout& layout, std::function<void()> onDragStarted,
                  std::function<void(const QString&)> onOpen, QWidget* parent = nullptr);

    const std::optional<QString>& selectedId() const { return selected_; }
    const std::optional<QString>& hoveredId() const { return hovered_; }
    double zoom() const { return zoom_; }
    QPointF pan() const { return pan_; }
    // The widget point showing the content point.
    QPointF toWidget(QPointF content) const { return content * zoom_ + pan_; }
    QPointF toContent(QPointF widget) const { return (widget - pan_) / zoom_; }

    // Back to no zoom and no pan.
    void resetView();
    // After a build: labels are laid out again; hover and selection keep their ids.
    void graphRebuilt();
    void zoomAround(QPointF widgetPoint, double factor);

    // Paints the graph as the canvas shows it onto painter (the whole widget area).
    void paintGraph(QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Gesture { none, pressed, draggingNode, panning };

    std::optional<qsizetype> indexOf(const std::optional<QString>& id) const;
    std::optional<QString> idAt(QPointF widgetPoint) const;
    void hoverAt(QPointF widgetPoint);
    void setHovered(const std::optional<QString>& id);

    MindmapLayout& layout_;
    std::function<void()> onDragStarted_;
    std::function<void(const QString&)> onOpen_;
    MindmapPainter painter_;
    std::optional<QString> selected_;
    std::optional<QString> hovered_;
    double zoom_ = 1;
    QPointF pan_;
    Gesture gesture_ = Gesture::none;
    QPointF pressedAt_;
    QPointF lastPointer_;
};

} // namespace penwick
