/*
 * Finds cheapest routes on the grid in two ways. searchRoute runs A* for one pair of ends, while
 * DistanceField::build spreads outward from a target and stores each cell's cost to reach it, so
 * that routes from anywhere can be read by stepping downhill. Both kinds of route can be thinned
 * to the turning points by the same line-of-sight rule. A field must be built before it is read,
 * and read with the grid it was built from.
 */
#include "platform/pathfinding/grid_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <queue>
#include <tuple>

namespace altar {

namespace {

// Calls visit(neighbour, cost) for every move the grid allows from `c`.
template <class Visit>
void forEachMove(const PathGrid& grid, GridCell c, Visit visit) {
    // Bit k set means that move kGridMoves[k] is allowed from this cell.
    const std::uint8_t moves = grid.movesFrom(grid.index(c));
    for (int k = 0; k < 8; ++k) {
        if (moves & (1u << k)) {
            const GridMove& m = kGridMoves[k];
            // The visitor returns true to stop early; the searches return false to see every move.
            if (visit(GridCell{c.x + m.dx, c.y + m.dy}, m.cost)) {
                return;
            }
        }
    }
}

// Cost of a wall-free route that goes diagonally as long as it can. For dx = 5, dy = 2 that is 2
// diagonal and 3 straight steps, written as 5 straight costs plus 2 times the diagonal surcharge.
int estimate(GridCell a, GridCell b) {
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return kStraightStepCost * std::max(dx, dy) +
           (kDiagonalStepCost - kStraightStepCost) * std::min(dx, dy);
}

}  // namespace

// Expects neighbouring cells; on a straightened route each long leg would count as one step.
// (0,0), (1,1), (2,1) costs one diagonal plus one straight step, and an empty or single-cell route
// costs 0.
int routeCost(const std::vector<GridCell>& cells) {
    int cost = 0;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        const bool diagonal = cells[i].x != cells[i - 1].x && cells[i].y != cells[i - 1].y;
        cost += diagonal ? kDiagonalStepCost : kStraightStepCost;
    }
    return cost;
}

std::vector<GridCell> searchRoute(const PathGrid& grid, GridCell start, GridCell target) {
    if (!grid.isWalkable(start) || !grid.isWalkable(target)) {
        return {};
    }
    const std::size_t n = grid.cellCount();
    std::vector<std::int32_t> cost(n, DistanceField::kUnreachable);
    std::vector<std::int32_t> from(n, -1);
    std::vector<std::uint8_t> closed(n, 0);
    // Estimate of the whole route, estimate of the rest (among equal totals the cell nearer
    // the target goes first, which keeps open fields from being searched wide), cell.
    using Entry = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
    // std::greater puts the smallest tuple on top; a full tie falls to the lower cell index, which
    // keeps the result repeatable.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto startIndex = static_cast<std::int32_t>(grid.index(start));
    const auto targetIndex = static_cast<std::int32_t>(grid.index(target));
    cost[static_cast<std::size_t>(startIndex)] = 0;
    open.push({estimate(start, target), estimate(start, target), startIndex});
    while (!open.empty()) {
        const std::int32_t i = std::get<2>(open.top());
        open.pop();
        const auto ui = static_cast<std::size_t>(i);
        // A cell is pushed again whenever a cheaper way to it is found, instead of changing its
        // old entry. The cheapest entry comes out first and closes the cell, and the leftovers are
        // skipped here.
        if (closed[ui]) {
            continue;
        }
        closed[ui] = 1;
        if (i == targetIndex) {
            break;
        }
        forEachMove(grid, grid.cellOf(ui), [&](GridCell next, int step) {
            const std::size_t ni = grid.index(next);
            const std::int32_t g = cost[ui] + step;
            if (!closed[ni] && g < cost[ni]) {
                cost[ni] = g;
                from[ni] = i;
                const std::int32_t rest = estimate(next, target);
                open.push({g + rest, rest, static_cast<std::int32_t>(ni)});
            }
            return false;
        });
    }
    // The queue ran empty before the target was reached: no walkable route joins the two.
    if (!closed[static_cast<std::size_t>(targetIndex)]) {
        return {};
    }
    std::vector<GridCell> route;
    // Walks back from the target; the start keeps -1 as its predecessor and ends the loop. When
    // start and target are the same cell, the route is that one cell.
    for (std::int32_t i = targetIndex; i != -1; i = from[static_cast<std::size_t>(i)]) {
        route.push_back(grid.cellOf(static_cast<std::size_t>(i)));
    }
    std::reverse(route.begin(), route.end());
    return route;
}

// Spreads from the target along the allowed moves, while routes are later walked towards it, so
// this relies on every move being open in both directions at the same cost.
void DistanceField::build(const PathGrid& grid, GridCell target) {
    target_ = target;
    version_ = grid.version();
    cost_.assign(grid.cellCount(), kUnreachable);
    // -1 marks a shortcut not yet worked out; straightRouteFrom fills them in as needed. They
    // depend on the costs, so both are reset together.
    shortcut_.assign(grid.cellCount(), -1);
    if (!grid.isWalkable(target)) {
        return;
    }
    // Step costs are small whole numbers, so the open cells are kept in buckets by cost
    // (one per cost modulo the dearest step plus one): each cell is filed and taken in
    // constant time.
    constexpr int kBuckets = kDiagonalStepCost + 1;
    std::array<std::vector<std::int32_t>, kBuckets> buckets;
    const auto t = static_cast<std::int32_t>(grid.index(target));
    cost_[static_cast<std::size_t>(t)] = 0;
    buckets[0].push_back(t);
    std::size_t pending = 1;
    for (std::int32_t current = 0; pending > 0; ++current) {
        auto& bucket = buckets[static_cast<std::size_t>(current % kBuckets)];
        // Cells are added to this bucket only at higher costs while it is drained, never to
        // the same cost, so it can be swapped out whole.
        std::vector<std::int32_t> now;
        now.swap(bucket);
        // pending counts filed entries, outdated ones included, so the loop passes over empty
        // buckets and stops only when nothing is left anywhere.
        pending -= now.size();
        for (const std::int32_t i : now) {
            const auto ui = static_cast<std::size_t>(i);
            if (cost_[ui] != current) {
                continue;  // filed again later at a lower cost
            }
            forEachMove(grid, grid.cellOf(ui), [&](GridCell next, int step) {
                const std::size_t ni = grid.index(next);
                const std::int32_t g = current + step;
                if (g < cost_[ni]) {
                    cost_[ni] = g;
                    buckets[static_cast<std::size_t>(g % kBuckets)].push_back(
                        static_cast<std::int32_t>(ni));
                    ++pending;
                }
                return false;
            });
        }
        // Hands the emptied vector back, so its memory is reused when the bucket comes round
        // again.
        bucket.swap(now);
        bucket.clear();
    }
}

std::optional<GridCell> DistanceField::next(const PathGrid& grid, GridCell c) const {
    const std::int32_t here = cost_[grid.index(c)];
    std::optional<GridCell> found;
    forEachMove(grid, c, [&](GridCell n, int step) {
        // A neighbour lies on a cheapest route exactly when its cost is lower by the cost of the
        // step. The first match in move order is taken, so a cell always leads on to the same
        // neighbour and routes that meet stay together. The target has cost 0 and finds none.
        if (cost_[grid.index(n)] == here - step) {
            found = n;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<GridCell> DistanceField::routeFrom(const PathGrid& grid, GridCell start) const {
    if (costFrom(grid, start) == kUnreachable) {
        return {};
    }
    std::vector<GridCell> route{start};
    // Each step lowers the remaining cost, so the walk cannot circle.
    for (GridCell c = start; c != target_;) {
        const auto n = next(grid, c);
        if (!n) {
            return {};  // a field of another grid: nothing leads downhill
        }
        c = *n;
        route.push_back(c);
    }
    return route;
}

// Straightens while walking downhill and remembers, for each anchor cell, the next waypoint. That
// waypoint depends on the anchor and the field, not on the start, so later routes through the same
// anchor skip the line tests.
std::vector<GridCell> DistanceField::straightRouteFrom(const PathGrid& grid, GridCell start) {
    if (costFrom(grid, start) == kUnreachable || shortcut_.size() != grid.cellCount()) {
        return {};
    }
    std::vector<GridCell> out{start};
    for (GridCell anchor = start; anchor != target_;) {
        std::int32_t& known = shortcut_[grid.index(anchor)];
        if (known < 0) {
            auto last = next(grid, anchor);  // a neighbour: always in line
            if (!last) {
                return {};
            }
            // Extends the leg until the first cell out of sight. On a downhill path A, B, C, D
            // where A sees C but not D, C is stored for A, then D for C, giving A, C, D.
            while (*last != target_) {
                const auto n = next(grid, *last);
                if (!n) {
                    return {};
                }
                if (!grid.lineIsFree(anchor, *n)) {
                    break;
                }
                last = n;
            }
            known = static_cast<std::int32_t>(grid.index(*last));
        }
        anchor = grid.cellOf(static_cast<std::size_t>(known));
        out.push_back(anchor);
    }
    return out;
}

// Applies the same rule to a finished list of cells. With five cells, if cell 0 sees cell 2 but
// not cell 3, cell 2 is kept and becomes the anchor; if it sees cell 4, the result is 0, 2, 4.
std::vector<GridCell> straightenRoute(const PathGrid& grid, const std::vector<GridCell>& cells) {
    if (cells.size() <= 2) {
        return cells;
    }
    std::vector<GridCell> out{cells.front()};
    std::size_t anchor = 0;
    // Tests the cell after i, so that cells[i], the last one still in line, can be kept when the
    // view breaks. The end cell is added after the loop.
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) {
        if (!grid.lineIsFree(cells[anchor], cells[i + 1])) {
            out.push_back(cells[i]);
            anchor = i;
        }
    }
    out.push_back(cells.back());
    return out;
}

}  // namespace altar
