#pragma once
// MindmapLayout: the force-directed layout of a mindmap graph, one step per displayed frame for
// 301 steps after each build or drag start, with hit-testing and dragging of nodes.

#include "services/mindmap/mindmap_graph.h"
#include "services/mindmap/uniform_random.h"

#include <QPointF>

#include <optional>
#include <vector>

namespace penwick {

// Contract: a step gathers the forces on every node before any node moves: repulsion 5000 / r²
// between every two nodes (exact pair by pair up to exactRepulsionLimit nodes, Barnes-Hut with
// theta 0.5 above), a spring of 0.01 x r along every edge (skipped below r = 1), and gravity of
// 0.0005 x the distance towards (400, 300); then every node but the dragged one moves by its
// velocity, (velocity + force) x 0.85 capped at a length of 10. Hit tests look from the last
// node to the first, as later nodes are drawn over earlier ones.
class MindmapLayout {
public:
    static constexpr int kLastStep = 300;  // steps run while the counter is at most this: 301 in all
    static constexpr qsizetype kExactRepulsionLimit = 2000;
    static constexpr double kTheta = 0.5;
    static constexpr double kSpring = 0.01;
    static constexpr double kGravity = 0.0005;
    static constexpr double kDamping = 0.85;
    static constexpr double kMaxSpeed = 10;
    static constexpr QPointF kCentre{400, 300};

    enum class Step {
        moved,     // one step ran: repaint
        finished,  // the layout is at rest (or there is nothing to lay out): stop the frame clock
    };

    // pushSeed seeds the random push of nodes lying on top of each other (unseeded when none);
    // exactRepulsionLimit is the largest graph whose repulsion is computed pair by pair.
    explicit MindmapLayout(std::optional<quint64> pushSeed = std::nullopt,
                           qsizetype exactRepulsionLimit = kExactRepulsionLimit);

    // Replaces the graph, clears the dragged node and sets the step counter to 0. Returns whether
    // the frame clock should run (the graph has nodes).
    bool setGraph(MindmapGraph graph);
    const MindmapGraph& graph() const { return graph_; }
    const QList<GraphNode>& nodes() const { return graph_.nodes; }
    const QList<GraphEdge>& edges() const { return graph_.edges; }

    // Gives the nodes that carry the default colour the colour color, leaving the layout alone.
    void setDefaultColor(Argb color);

    Step step();
    int stepCount() const { return steps_; }
    void resetSteps() { steps_ = 0; }
    // Whether steps remain: there are nodes and the counter has not passed kLastStep.
    bool wantsFrames() const { return !graph_.nodes.isEmpty() && steps_ <= kLastStep; }

    // The index of the topmost node whose circle (border included) holds point, or none.
    std::optional<qsizetype> hitTest(QPointF point) const;

    // The node at point becomes the dragged node and the counter goes back to 0; returns true
    // then (the frame clock should run). With no node there the dragged node is cleared and
    // false returned.
    bool startDrag(QPointF point);
    // Puts the dragged node at point, at rest; false when no node is dragged.
    bool dragTo(QPointF point);
    void endDrag() { dragged_.reset(); }
    std::optional<qsizetype> draggedNode() const { return dragged_; }

private:
    MindmapGraph graph_;
    int steps_ = 0;
    std::optional<qsizetype> dragged_;
    UniformRandom push_;
    qsizetype exactLimit_;
    std::vector<double> x_, y_, fx_, fy_;  // scratch of one step
};

} // namespace penwick
