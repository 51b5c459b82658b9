#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/pathfinding/path_grid.h"

namespace altar {

// Moves between cells: to the 8 neighbours, a straight step costing 10 and a diagonal one 14,
// and a diagonal only where both cells beside it are walkable (no cutting past a wall's
// corner). Every search here uses these moves, so their lengths compare exactly.
inline constexpr int kStraightStepCost = 10;
inline constexpr int kDiagonalStepCost = 14;

// The cost of a route of neighbouring cells under those moves.
int routeCost(const std::vector<GridCell>& cells);

// One search from `start` to `target` (A*): the cells of a cheapest route, both ends
// included; empty when either end is blocked or outside the grid, or no route joins them.
std::vector<GridCell> searchRoute(const PathGrid& grid, GridCell start, GridCell target);

// One reverse search from a target cell over the whole grid: the cost of the cheapest route
// from every cell to the target, so every route to that target is read off it without
// searching again.
class DistanceField {
  public:
    static constexpr std::int32_t kUnreachable = std::numeric_limits<std::int32_t>::max();

    // An empty field reaches nothing until built.
    DistanceField() = default;
    void build(const PathGrid& grid, GridCell target);

    GridCell target() const { return target_; }
    std::uint64_t gridVersion() const { return version_; }
    std::int32_t costFrom(const PathGrid& grid, GridCell c) const {
        return grid.contains(c) && !cost_.empty() ? cost_[grid.index(c)] : kUnreachable;
    }
    // A cheapest route from `start` to the target, both ends included; empty when `start`
    // cannot reach it.
    std::vector<GridCell> routeFrom(const PathGrid& grid, GridCell start) const;

  private:
    GridCell target_;
    std::uint64_t version_ = 0;
    std::vector<std::int32_t> cost_;
};

// Drops the cells a straight line can skip: keeps the first and the last cell and, from each
// kept cell, goes on to the furthest following cell in a row whose line from it is free.
std::vector<GridCell> straightenRoute(const PathGrid& grid, const std::vector<GridCell>& cells);

}  // namespace altar
