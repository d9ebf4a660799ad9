/*
 * Adds to each node's force the 5000 / r² repulsion of every other node, in one of two ways. The
 * exact way visits each pair once and applies equal and opposite pushes. The approximate way
 * builds a QuadTree in which a permutation of node indexes is partitioned in place, so each cell's
 * nodes form one contiguous run, and each cell keeps its count and centre of mass. addPush then
 * walks that tree for each node, letting far cells push as one mass. Both ways give pairs closer
 * than 1 a random direction.
 */
#include "services/mindmap/repulsion.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace penwick {
namespace {

// The push on a node at distance (dx, dy) from another, added to (fx, fy).
inline void push(double dx, double dy, double mass, UniformRandom& random, double& fx, double& fy)
{
    // The push points from the other position towards this node, with length mass x 5000 / r².
    // Example: d = (6, 8) gives r = 10 and, for mass 1, strength 5000 / 100 = 50, which adds (30,
    // 40).
    double r = std::sqrt(dx * dx + dy * dy);
    // Below a distance of 1 the direction means little and 1 / r² grows without bound (r = 0
    // divides by zero), so a random vector with components in [-1, 1) replaces d.
    if (r < 1) {
        dx = random.next() * 2 - 1;
        dy = random.next() * 2 - 1;
        r = std::sqrt(dx * dx + dy * dy);
    }
    const double strength = mass * kRepulsion / (r * r);
    fx += dx / r * strength;
    fy += dy / r * strength;
}

// A square of the quadtree: its nodes' count and centre of mass, its four quarters (or, as a
// leaf, its nodes order[first, first + count)).
struct Cell {
    double left = 0;
    double top = 0;
    double size = 0;
    double massX = 0;
    double massY = 0;
    int count = 0;
    int first = 0;
    // Indexes into the tree's cells, by quarter. build partitions y < midY before y >= midY and,
    // within each half, x < midX first. So 0 has both below the midpoints, 1 has x at or past it,
    // 2 has y at or past it, 3 has both, and -1 marks an empty quarter.
    int children[4] = {-1, -1, -1, -1};
    bool leaf = true;
};

// A cell of at most this many nodes is a leaf, whose nodes push one by one.
constexpr int kLeafSize = 8;
// Beyond this depth, nodes lying (almost) on one point stay together in one leaf.
constexpr int kMaxDepth = 30;

class QuadTree {
public:
    // Needs at least one node, since the minmax results are dereferenced. It keeps references to x
    // and y, so it must not outlive them. The root is cell 0.
    QuadTree(const std::vector<double>& x, const std::vector<double>& y) : x_(x), y_(y)
    {
        order_.resize(x.size());
        std::iota(order_.begin(), order_.end(), 0);
        const auto [minX, maxX] = std::minmax_element(x.begin(), x.end());
        const auto [minY, maxY] = std::minmax_element(y.begin(), y.end());
        const double size = std::max({*maxX - *minX, *maxY - *minY, 1.0}) * (1 + 1e-9);
        cells_.reserve(x.size() * 2);
        build(*minX, *minY, size, 0, int(x.size()), 0);
    }

    // Depth-first walk from the root with a fixed array of cell indexes. A leaf's nodes push one
    // by one, skipping i itself.
    void addPush(int i, double theta, UniformRandom& random, double& fx, double& fy) const
    {
        const double px = x_[i];
        const double py = y_[i];
        int stack[4 * kMaxDepth + 8];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Cell& cell = cells_[stack[--top]];
            if (cell.leaf) {
                for (int k = cell.first; k < cell.first + cell.count; ++k) {
                    const int j = order_[k];
                    if (j != i)
                        push(px - x_[j], py - y_[j], 1, random, fx, fy);
                }
                continue;
            }
            const double dx = px - cell.massX;
            const double dy = py - cell.massY;
            // Squares are compared to avoid a square root. A cell 100 wide whose centre of mass is
            // 200 away has ratio 0.5. With theta 0.8 it pushes as one mass of count; with theta
            // 0.4 its children are opened.
            if (cell.size * cell.size < theta * theta * (dx * dx + dy * dy)) {  // size / distance < theta
                push(dx, dy, cell.count, random, fx, fy);
                continue;
            }
            for (const int child : cell.children) {
                if (child >= 0)
                    stack[top++] = child;
            }
        }
    }

private:
    // A placeholder is appended first to fix this cell's index ahead of its children's. The cell
    // is filled in as a local and stored by index only at the end, because the recursive appends
    // may move the vector.
    int build(double left, double top, double size, int first, int end, int depth)
    {
        const int index = int(cells_.size());
        cells_.push_back({});
        Cell cell;
        cell.left = left;
        cell.top = top;
        cell.size = size;
        cell.first = first;
        cell.count = end - first;
        for (int k = first; k < end; ++k) {
            cell.massX += x_[order_[k]];
            cell.massY += y_[order_[k]];
        }
        cell.massX /= cell.count;
        cell.massY /= cell.count;
        if (cell.count > kLeafSize && depth < kMaxDepth) {
            cell.leaf = false;
            const double half = size / 2;
            const double midX = left + half;
            const double midY = top + half;
            auto begin = order_.begin() + first;
            auto stop = order_.begin() + end;
            const auto upper = std::partition(begin, stop, [&](int j) { return y_[j] < midY; });
            const auto upperLeft = std::partition(begin, upper, [&](int j) { return x_[j] < midX; });
            const auto lowerLeft = std::partition(upper, stop, [&](int j) { return x_[j] < midX; });
            const int bounds[5] = {first, int(upperLeft - order_.begin()), int(upper - order_.begin()),
                                   int(lowerLeft - order_.begin()), end};
            for (int q = 0; q < 4; ++q) {
                if (bounds[q] == bounds[q + 1])
                    continue;
                cell.children[q] = build(left + (q % 2) * half, top + (q / 2) * half, half, bounds[q], bounds[q + 1],
                                         depth + 1);
            }
        }
        cells_[index] = cell;
        return index;
    }

    const std::vector<double>& x_;
    const std::vector<double>& y_;
    std::vector<int> order_;
    std::vector<Cell> cells_;
};

} // namespace

// Each unordered pair is computed once and given to i, and reversed to j. Random numbers are drawn
// in pair order, so one seed gives one result.
void addExactRepulsion(RepulsionField field, UniformRandom& random)
{
    const std::size_t n = field.x.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double xi = field.x[i];
        const double yi = field.y[i];
        for (std::size_t j = i + 1; j < n; ++j) {
            double dx = xi - field.x[j];
            double dy = yi - field.y[j];
            double r = std::sqrt(dx * dx + dy * dy);
            if (r < 1) {
                dx = random.next() * 2 - 1;
                dy = random.next() * 2 - 1;
                r = std::sqrt(dx * dx + dy * dy);
            }
            const double strength = kRepulsion / (r * r);
            const double pushX = dx / r * strength;
            const double pushY = dy / r * strength;
            field.fx[i] += pushX;
            field.fy[i] += pushY;
            field.fx[j] -= pushX;
            field.fy[j] -= pushY;
        }
    }
}

// With fewer than two nodes there is no pair, and the tree needs a node. Each node's sum is made
// on its own, so a pair's pushes need not cancel.
void addApproximateRepulsion(RepulsionField field, double theta, UniformRandom& random)
{
    if (field.x.size() < 2)
        return;
    const QuadTree tree(field.x, field.y);
    for (std::size_t i = 0; i < field.x.size(); ++i)
        tree.addPush(int(i), theta, random, field.fx[i], field.fy[i]);
}

} // namespace penwick
