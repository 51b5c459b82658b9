#include "platform/pathfinding/grid_search.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <queue>

namespace altar {

namespace {

struct Move {
    int dx, dy, cost;
};
// Straight moves first, so that among equally cheap routes the straighter ones are read.
constexpr std::array<Move, 8> kMoves{{{1, 0, kStraightStepCost},
                                      {-1, 0, kStraightStepCost},
                                      {0, 1, kStraightStepCost},
                                      {0, -1, kStraightStepCost},
                                      {1, 1, kDiagonalStepCost},
                                      {-1, 1, kDiagonalStepCost},
                                      {1, -1, kDiagonalStepCost},
                                      {-1, -1, kDiagonalStepCost}}};

bool canMove(const PathGrid& grid, GridCell from, const Move& m) {
    const GridCell to{from.x + m.dx, from.y + m.dy};
    if (!grid.isWalkable(to)) {
        return false;
    }
    if (m.dx != 0 && m.dy != 0) {
        return grid.isWalkable({from.x + m.dx, from.y}) && grid.isWalkable({from.x, from.y + m.dy});
    }
    return true;
}

int estimate(GridCell a, GridCell b) {
    const int dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    return kStraightStepCost * std::max(dx, dy) +
           (kDiagonalStepCost - kStraightStepCost) * std::min(dx, dy);
}

}  // namespace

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
    using Entry = std::pair<std::int32_t, std::int32_t>;  // estimate of the whole route, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto startIndex = static_cast<std::int32_t>(grid.index(start));
    const auto targetIndex = static_cast<std::int32_t>(grid.index(target));
    cost[static_cast<std::size_t>(startIndex)] = 0;
    open.push({estimate(start, target), startIndex});
    while (!open.empty()) {
        const auto [f, i] = open.top();
        open.pop();
        const auto ui = static_cast<std::size_t>(i);
        if (closed[ui]) {
            continue;
        }
        closed[ui] = 1;
        if (i == targetIndex) {
            break;
        }
        const GridCell c = grid.cellOf(ui);
        for (const Move& m : kMoves) {
            if (!canMove(grid, c, m)) {
                continue;
            }
            const GridCell next{c.x + m.dx, c.y + m.dy};
            const std::size_t ni = grid.index(next);
            const std::int32_t g = cost[ui] + m.cost;
            if (!closed[ni] && g < cost[ni]) {
                cost[ni] = g;
                from[ni] = i;
                open.push({g + estimate(next, target), static_cast<std::int32_t>(ni)});
            }
        }
    }
    if (!closed[static_cast<std::size_t>(targetIndex)]) {
        return {};
    }
    std::vector<GridCell> route;
    for (std::int32_t i = targetIndex; i != -1; i = from[static_cast<std::size_t>(i)]) {
        route.push_back(grid.cellOf(static_cast<std::size_t>(i)));
    }
    std::reverse(route.begin(), route.end());
    return route;
}

void DistanceField::build(const PathGrid& grid, GridCell target) {
    target_ = target;
    version_ = grid.version();
    cost_.assign(grid.cellCount(), kUnreachable);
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
        pending -= now.size();
        for (const std::int32_t i : now) {
            const auto ui = static_cast<std::size_t>(i);
            if (cost_[ui] != current) {
                continue;  // filed again later at a lower cost
            }
            const GridCell c = grid.cellOf(ui);
            for (const Move& m : kMoves) {
                if (!canMove(grid, c, m)) {
                    continue;
                }
                const std::size_t ni = grid.index({c.x + m.dx, c.y + m.dy});
                const std::int32_t g = current + m.cost;
                if (g < cost_[ni]) {
                    cost_[ni] = g;
                    buckets[static_cast<std::size_t>(g % kBuckets)].push_back(
                        static_cast<std::int32_t>(ni));
                    ++pending;
                }
            }
        }
        bucket.swap(now);
        bucket.clear();
    }
}

std::vector<GridCell> DistanceField::routeFrom(const PathGrid& grid, GridCell start) const {
    if (costFrom(grid, start) == kUnreachable) {
        return {};
    }
    std::vector<GridCell> route{start};
    GridCell c = start;
    while (c != target_) {
        const std::int32_t here = cost_[grid.index(c)];
        bool moved = false;
        for (const Move& m : kMoves) {
            if (!canMove(grid, c, m)) {
                continue;
            }
            const GridCell next{c.x + m.dx, c.y + m.dy};
            if (cost_[grid.index(next)] == here - m.cost) {
                c = next;
                moved = true;
                break;
            }
        }
        if (!moved) {
            return {};  // a field of another grid: nothing leads downhill
        }
        route.push_back(c);
    }
    return route;
}

std::vector<GridCell> straightenRoute(const PathGrid& grid, const std::vector<GridCell>& cells) {
    if (cells.size() <= 2) {
        return cells;
    }
    std::vector<GridCell> out{cells.front()};
    std::size_t anchor = 0;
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
