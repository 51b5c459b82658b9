#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/pathfinding/path_grid.h"

namespace altar {

// Every search here uses the grid's moves (kGridMoves), so the costs of their routes compare
// exactly.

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
    // The same route straightened, exactly as straightenRoute would: from each kept cell the
    // furthest cell of the route in a row with a free line is kept next. Which cell that is
    // depends on the kept cell alone (the rest of the route from it is always the same), so it
    // is worked out once per cell and field and shared by every route through that cell.
    std::vector<GridCell> straightRouteFrom(const PathGrid& grid, GridCell start);

  private:
    // The next cell downhill from `c` (not the target), or none on a field of another grid.
    std::optional<GridCell> next(const PathGrid& grid, GridCell c) const;

    GridCell target_;
    std::uint64_t version_ = 0;
    std::vector<std::int32_t> cost_;
    std::vector<std::int32_t> shortcut_;  // per cell: the next kept cell, or -1 when not known
};

// Drops the cells a straight line can skip: keeps the first and the last cell and, from each
// kept cell, goes on to the furthest following cell in a row whose line from it is free.
std::vector<GridCell> straightenRoute(const PathGrid& grid, const std::vector<GridCell>& cells);

}  // namespace altar
