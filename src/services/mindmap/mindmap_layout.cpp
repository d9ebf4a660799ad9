/*
 * Runs the force simulation on the graph the layout owns. step copies the positions into scratch
 * arrays and adds repulsion (through the helpers in repulsion.h), spring pulls along edges and
 * gravity towards kCentre. Only after all forces are added does it move the nodes, so every force
 * sees positions from the same instant. The step counter bounds the run, and setGraph and
 * startDrag set it back to 0. step skips the dragged node, and dragTo places it instead.
 */
#include "services/mindmap/mindmap_layout.h"

#include "services/mindmap/repulsion.h"

#include <cmath>

namespace penwick {

// With a seed, the pushes given to overlapping nodes repeat from run to run. Without one,
// UniformRandom::unseeded supplies them.
MindmapLayout::MindmapLayout(std::optional<quint64> pushSeed, qsizetype exactRepulsionLimit)
    : push_(pushSeed ? UniformRandom(*pushSeed) : UniformRandom::unseeded()), exactLimit_(exactRepulsionLimit)
{
}

bool MindmapLayout::setGraph(MindmapGraph graph)
{
    graph_ = std::move(graph);
    // An index dragged in the old graph may name another node, or none, in the new one, so it is
    // cleared.
    dragged_.reset();
    steps_ = 0;
    return !graph_.nodes.isEmpty();
}

void MindmapLayout::setDefaultColor(Argb color)
{
    for (GraphNode& node : graph_.nodes) {
        if (!node.journalColored)
            node.color = color;
    }
}

MindmapLayout::Step MindmapLayout::step()
{
    // With no nodes, or once the counter has passed kLastStep, nothing changes and the counter
    // stays put.
    if (!wantsFrames())
        return Step::finished;
    ++steps_;

    const std::size_t n = std::size_t(graph_.nodes.size());
    x_.resize(n);
    y_.resize(n);
    // These are assigned, not resized, because forces must start from zero on every step. x_ and
    // y_ are fully overwritten just below.
    fx_.assign(n, 0.0);
    fy_.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        x_[i] = graph_.nodes[qsizetype(i)].position.x();
        y_[i] = graph_.nodes[qsizetype(i)].position.y();
    }

    const RepulsionField field{x_, y_, fx_, fy_};
    // Graphs of up to exactLimit_ nodes get the pair-by-pair sum, and larger ones the
    // approximation with kTheta.
    if (qsizetype(n) <= exactLimit_)
        addExactRepulsion(field, push_);
    else
        addApproximateRepulsion(field, kTheta, push_);

    for (const GraphEdge& edge : graph_.edges) {
        const std::size_t s = std::size_t(edge.source);
        const std::size_t t = std::size_t(edge.target);
        const double dx = x_[t] - x_[s];
        const double dy = y_[t] - y_[s];
        const double r = std::sqrt(dx * dx + dy * dy);
        // dx / r would divide by zero at r = 0, so endpoints closer than 1 get no spring.
        if (r < 1)
            continue;
        // The pull is kSpring × r along the edge, equal and opposite on the two ends. At r = 100
        // each end is pulled by 1 towards the other.
        const double strength = kSpring * r;
        const double pullX = dx / r * strength;
        const double pullY = dy / r * strength;
        fx_[s] += pullX;
        fy_[s] += pullY;
        fx_[t] -= pullX;
        fy_[t] -= pullY;
    }

    for (std::size_t i = 0; i < n; ++i) {
        fx_[i] += (kCentre.x() - x_[i]) * kGravity;
        fy_[i] += (kCentre.y() - y_[i]) * kGravity;
    }

    for (std::size_t i = 0; i < n; ++i) {
        // The dragged node keeps the position dragTo gave it, but its repulsion and springs were
        // still added to the other nodes above.
        if (dragged_ && std::size_t(*dragged_) == i)
            continue;
        GraphNode& node = graph_.nodes[qsizetype(i)];
        double vx = (node.velocity.x() + fx_[i]) * kDamping;
        double vy = (node.velocity.y() + fy_[i]) * kDamping;
        // Example: velocity 0 and force 20 give 17, which the cap cuts to a length of 10.
        const double speed = std::sqrt(vx * vx + vy * vy);
        if (speed > kMaxSpeed) {
            vx = vx / speed * kMaxSpeed;
            vy = vy / speed * kMaxSpeed;
        }
        node.velocity = QPointF(vx, vy);
        node.position = QPointF(x_[i] + vx, y_[i] + vy);
    }
    return Step::moved;
}

std::optional<qsizetype> MindmapLayout::hitTest(QPointF point) const
{
    for (qsizetype i = graph_.nodes.size() - 1; i >= 0; --i) {
        const GraphNode& node = graph_.nodes[i];
        const double dx = point.x() - node.position.x();
        const double dy = point.y() - node.position.y();
        // Using ≤ means a point on the circle's edge still hits.
        if (std::sqrt(dx * dx + dy * dy) <= node.radius)
            return i;
    }
    return std::nullopt;
}

bool MindmapLayout::startDrag(QPointF point)
{
    dragged_ = hitTest(point);
    if (!dragged_)
        return false;
    // The counter restarts so that the layout runs a full course of steps around the drag.
    steps_ = 0;
    return true;
}

bool MindmapLayout::dragTo(QPointF point)
{
    if (!dragged_)
        return false;
    GraphNode& node = graph_.nodes[*dragged_];
    node.position = point;
    node.velocity = QPointF();
    return true;
}

} // namespace penwick
