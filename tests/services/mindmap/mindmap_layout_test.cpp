/*
 * Tests drive MindmapLayout through setGraph, repeated step calls, drags and hit tests, and check
 * node positions and velocities against physics worked out by hand: a pull toward (400, 300) with
 * factor 0.0005, damping by 0.85, a spring of 0.01 per unit of link length, a speed cap of 10, and
 * a stop after 301 moved steps. The helpers build graphs of radius-30 nodes, either from given
 * places or as a seeded chain. The last test compares the approximate Barnes–Hut repulsion with
 * the exact field on 3000 random points.
 */
#include "services/mindmap/mindmap_layout.h"
#include "services/mindmap/repulsion.h"

#include "mindmap_fixture.h"

#include <QLineF>

#include <cmath>

namespace penwick {
namespace {

// A graph of nodes of radius 30 at the given places, linked as given.
MindmapGraph graphAt(const QList<QPointF>& places, const QList<std::pair<int, int>>& links = {})
{
    MindmapGraph graph;
    for (qsizetype i = 0; i < places.size(); ++i)
        graph.nodes.append({QString::number(i), QString::number(i), 0xFF000000u, false, 30, places[i], {}});
    for (const auto& [s, t] : links)
        graph.edges.append({QString::number(s), QString::number(t), s, t});
    return graph;
}

// n nodes at seeded places around the centre, each linked to the next.
MindmapGraph chain(int n, quint64 seed = 3)
{
    // A fixed seed gives the same places on every run, so the step counts and positions each test
    // relies on are repeatable.
    UniformRandom random(seed);
    QList<QPointF> places;
    QList<std::pair<int, int>> links;
    for (int i = 0; i < n; ++i) {
        places.append({100 + random.next() * 600, 100 + random.next() * 400});
        if (i > 0)
            links.append({i - 1, i});
    }
    return graphAt(places, links);
}

TEST(MindmapLayout, OneNodeDriftsUnderGravityAloneAndStopsAfter301Steps)
{
    MindmapLayout layout(1);
    ASSERT_TRUE(layout.setGraph(graphAt({{100, 500}})));
    QPointF velocity;
    QPointF position(100, 500);
    // With a single node there is no repulsion and no spring, so the plain recurrence below is the
    // whole motion. Step 1 from (100, 500) gives (300, -200) × 0.0005 × 0.85 = (0.1275, -0.085).
    for (int step = 1; step <= 301; ++step) {
        ASSERT_TRUE(layout.wantsFrames());
        ASSERT_EQ(layout.step(), MindmapLayout::Step::moved) << step;
        // The force is added to the old velocity before damping. This order must match the
        // layout's own for the 1e-9 tolerance to hold.
        velocity = (velocity + (QPointF(400, 300) - position) * 0.0005) * 0.85;
        position += velocity;
        EXPECT_NEAR(layout.nodes()[0].position.x(), position.x(), 1e-9) << step;
        EXPECT_NEAR(layout.nodes()[0].position.y(), position.y(), 1e-9) << step;
    }
    // The count stops at 301. After that, wantsFrames turns false and step reports finished.
    EXPECT_EQ(layout.stepCount(), 301);
    EXPECT_FALSE(layout.wantsFrames());
    EXPECT_EQ(layout.step(), MindmapLayout::Step::finished);
    // Exact equality shows that the finished step left the node where it was.
    EXPECT_EQ(layout.nodes()[0].position, position);  // no 302nd step
}

TEST(MindmapLayout, AnEmptyGraphAsksForNoFrames)
{
    MindmapLayout layout(1);
    // setGraph returns false for a graph with no nodes, and step then reports finished at once.
    EXPECT_FALSE(layout.setGraph({}));
    EXPECT_EQ(layout.step(), MindmapLayout::Step::finished);
}

TEST(MindmapLayout, CoincidentNodesSeparateInTheFirstStep)
{
    MindmapLayout layout(5);
    // Two nodes share a place, so no direction follows from their positions. The third is only
    // half a unit away. All pairs must still end the first step more than a unit apart.
    layout.setGraph(graphAt({{400, 300}, {400, 300}, {400.5, 300}}));
    layout.step();
    const QList<GraphNode>& nodes = layout.nodes();
    EXPECT_GT(QLineF(nodes[0].position, nodes[1].position).length(), 1);
    EXPECT_GT(QLineF(nodes[1].position, nodes[2].position).length(), 1);
}

TEST(MindmapLayout, NoNodeMovesMoreThanTenInAStep)
{
    // The default exact-repulsion limit and a limit of 0 are both run, so the cap is checked on
    // whichever repulsion path the limit selects.
    for (const qsizetype limit : {MindmapLayout::kExactRepulsionLimit, qsizetype(0)}) {
        MindmapLayout layout(9, limit);
        MindmapGraph graph = chain(60);
        graph.nodes[1].position = graph.nodes[0].position;  // a huge push between these two
        layout.setGraph(graph);
        while (layout.step() == MindmapLayout::Step::moved) {
            for (const GraphNode& node : layout.nodes()) {
                // The speed cap of 10 allows for rounding. Positions must stay finite even after
                // the push between coincident nodes.
                ASSERT_LE(std::hypot(node.velocity.x(), node.velocity.y()), 10 + 1e-9) << limit;
                ASSERT_TRUE(std::isfinite(node.position.x()) && std::isfinite(node.position.y())) << limit;
            }
        }
    }
}

TEST(MindmapLayout, SpringsPullLinkedNodesTogetherAgainstRepulsion)
{
    // Two far-apart linked nodes and two unlinked ones at the same distance.
    MindmapLayout layout(1);
    // The lower pair mirrors the upper one about y = 600. In x, both pairs get the same gravity
    // and the same repulsion, so only the spring on 0–1 differs.
    layout.setGraph(graphAt({{200, 300}, {600, 300}, {200, 900}, {600, 900}}, {{0, 1}}));
    layout.step();
    const QList<GraphNode>& nodes = layout.nodes();
    // The spring adds 0.01 x 400 = 4 inwards, damped by 0.85, to what the unlinked pair gets.
    EXPECT_NEAR(nodes[0].velocity.x() - nodes[2].velocity.x(), 4 * 0.85, 1e-9);
    // Node 1 is pulled toward negative x, so its difference is taken the other way round.
    EXPECT_NEAR(nodes[3].velocity.x() - nodes[1].velocity.x(), 4 * 0.85, 1e-9);
}

TEST(MindmapLayout, AHeldNodeStaysUnderThePointerAndMovesOnFromRest)
{
    MindmapLayout layout(2);
    layout.setGraph(chain(8));
    // Fifty steps first mean the drag begins on a layout that is already moving and counting.
    for (int i = 0; i < 50; ++i)
        layout.step();
    // The grab point is 5 right of the centre, well inside radius 30, so the hit lands on node 3.
    const QPointF grab = layout.nodes()[3].position + QPointF(5, 0);
    ASSERT_TRUE(layout.startDrag(grab));
    EXPECT_EQ(layout.draggedNode(), 3);
    // Starting a drag restarts the step count at 0.
    EXPECT_EQ(layout.stepCount(), 0);
    const QPointF pointer(420, 310);
    ASSERT_TRUE(layout.dragTo(pointer));
    const QPointF other = layout.nodes()[4].position;
    for (int i = 0; i < 10; ++i)
        layout.step();
    // While held, the node sits exactly at the pointer with no velocity. Node 4 still moves, so
    // the rest of the graph keeps stepping.
    EXPECT_EQ(layout.nodes()[3].position, pointer);
    EXPECT_EQ(layout.nodes()[3].velocity, QPointF());
    EXPECT_NE(layout.nodes()[4].position, other);

    layout.endDrag();
    // After endDrag, dragTo returns false because nothing is held.
    EXPECT_FALSE(layout.dragTo(QPointF(0, 0)));
    layout.step();
    EXPECT_NE(layout.nodes()[3].position, pointer);
    // The released node starts from rest, so its first step is within the speed cap of 10.
    EXPECT_LE(QLineF(layout.nodes()[3].position, pointer).length(), 10);
}

TEST(MindmapLayout, HitTestPrefersTheTopmostNodeAndCountsTheRim)
{
    MindmapLayout layout(1);
    // Node 0 covers x 70..130 and node 1 covers x 100..160, so they overlap between 100 and 130. A
    // distance of exactly 30 counts as a hit.
    layout.setGraph(graphAt({{100, 100}, {130, 100}}));
    const struct {
        QPointF point;
        std::optional<qsizetype> hit;
    } cases[] = {
        {{115, 100}, 1},  // inside both: the later one is on top
        {{75, 100}, 0},
        {{70, 100}, 0},  // on the rim
        {{69.9, 100}, std::nullopt},
        {{400, 400}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layout.hitTest(c.point), c.hit) << c.point.x();

    for (int i = 0; i < 5; ++i)
        layout.step();
    // A startDrag that misses returns false, holds nothing, and leaves the step count at 5.
    EXPECT_FALSE(layout.startDrag(QPointF(900, 900)));
    EXPECT_EQ(layout.draggedNode(), std::nullopt);
    EXPECT_EQ(layout.stepCount(), 5);
}

TEST(Repulsion, BarnesHutStaysCloseToTheExactField)
{
    // Spread as a laid-out graph is, with a few nodes on top of each other.
    UniformRandom random(11);
    // At 3000 points, the comparison covers a field of layout size.
    const std::size_t n = 3000;
    std::vector<double> x(n), y(n);
    for (std::size_t i = 0; i < n; ++i) {
        x[i] = random.next() * 4000;
        y[i] = random.next() * 3000;
    }
    // Node 1 is placed on node 0. The error sum below starts at index 2 and leaves this pair out;
    // the pair is checked separately at the end.
    x[1] = x[0];
    y[1] = y[0];
    std::vector<double> exactX(n), exactY(n), approxX(n), approxY(n);
    UniformRandom push(1);
    addExactRepulsion({x, y, exactX, exactY}, push);
    addApproximateRepulsion({x, y, approxX, approxY}, MindmapLayout::kTheta, push);
    double error = 0;
    double size = 0;
    for (std::size_t i = 2; i < n; ++i) {
        error += std::hypot(exactX[i] - approxX[i], exactY[i] - approxY[i]);
        size += std::hypot(exactX[i], exactY[i]);
    }
    // The error is relative: the summed vector difference divided by the summed exact magnitude
    // must stay under 2%.
    EXPECT_LT(error / size, 0.02);
    EXPECT_GT(std::hypot(approxX[0] - approxX[1], approxY[0] - approxY[1]), 0);  // the pair is pushed apart
    EXPECT_TRUE(std::isfinite(approxX[0]) && std::isfinite(approxY[1]));
}

} // namespace
} // namespace penwick
