#pragma once
// The layout's repulsion between every two nodes (5000 / r² along the line between them), either
// exactly pair by pair or approximated over a quadtree (Barnes-Hut) for large graphs.

#include "services/mindmap/uniform_random.h"

#include <vector>

namespace penwick {

inline constexpr double kRepulsion = 5000;

// Positions in, forces added: fx[i], fy[i] gain the push on node i. All vectors have one value
// per node.
struct RepulsionField {
    const std::vector<double>& x;
    const std::vector<double>& y;
    std::vector<double>& fx;
    std::vector<double>& fy;
};

// Every unordered pair i < j in order: d = p[i] - p[j]; below a length of 1 both components of d
// are replaced by uniform numbers in [-1, 1) from push; then d / r x 5000 / r² is added to i and
// taken from j.
void addExactRepulsion(RepulsionField field, UniformRandom& push);

// The same field from a quadtree: a cell whose width seen from a node is below theta (its width
// divided by the distance to its centre of mass) acts as one mass at that centre; nearer cells
// are opened down to leaves of a few nodes, whose nodes push exactly. Two nodes closer than 1 get a random
// direction each, drawn per node (so their pushes need not be opposite).
void addApproximateRepulsion(RepulsionField field, double theta, UniformRandom& push);

} // namespace penwick
