/*
 * Rebuilds a grid by reinterpreting each stored 32-bit pattern as a float, so no node value is
 * rounded.
 */
#include "BuiltInGrids.h"

#include <algorithm>
#include <bit>
#include <vector>

NodeGrid BuiltInGrid(const BuiltInGridData &data)
{
    std::vector<float> nodes(data.count);
    std::transform(data.nodes, data.nodes + data.count, nodes.begin(),
                   [](std::uint32_t bits) { return std::bit_cast<float>(bits); });
    return NodeGrid::FromNodes(data.layout, std::move(nodes));
}
