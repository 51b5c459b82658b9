/*
 * Holds two byte arrays of one entry per cell, laid out row by row: whether the cell is walkable,
 * and which of the eight moves may leave it. The second is derived from the first, so a search
 * reads a cell's moves in one lookup instead of testing neighbours. create checks its input before
 * the constructor fills both arrays; after that setWalkable changes them together and raises the
 * version. The queries lineIsFree and nearestWalkable read walkability alone.
 */
#include "platform/pathfinding/path_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/log/log.h"
#include "platform/text/number_format.h"

namespace altar {

std::optional<PathGrid> PathGrid::create(Vec2 lowerLeft, Vec2 upperRight, float cellSize, Log& log,
                                         std::string_view owner) {
    const std::string who(owner);
    if (!std::isfinite(cellSize) || !(cellSize > 0)) {
        log.error(who + ".cellSize must be above 0 (was " + formatShortest(cellSize) +
                  "); no grid was made");
        return std::nullopt;
    }
    if (!std::isfinite(lowerLeft.x) || !std::isfinite(lowerLeft.y)) {
        log.error(who + ".lowerLeft must be finite; no grid was made");
        return std::nullopt;
    }
    if (!std::isfinite(upperRight.x) || !std::isfinite(upperRight.y) ||
        !(upperRight.x > lowerLeft.x) || !(upperRight.y > lowerLeft.y)) {
        log.error(who + ".upperRight must lie above and to the right of lowerLeft (was " +
                  formatShortest(upperRight.x) + ", " + formatShortest(upperRight.y) +
                  "); no grid was made");
        return std::nullopt;
    }
    // Rounding up lets a part cell at the edge count as a whole one: a width of 10 with cells of 3
    // gives ceil(3.33) = 4 columns, reaching to 12.
    const double columns = std::ceil((double(upperRight.x) - lowerLeft.x) / cellSize);
    const double rows = std::ceil((double(upperRight.y) - lowerLeft.y) / cellSize);
    // Compared as doubles before the casts to int below, which a huge count would overflow. Past
    // this test neither count exceeds 4194304.
    if (columns * rows > double(kMaxCells)) {
        const double cells = columns * rows;
        const std::string count =
            cells < 1e18 ? std::to_string(static_cast<long long>(cells)) : formatShortest(cells);
        log.error(who + ".cellSize " + formatShortest(cellSize) + " would make " + count +
                  " cells, more than " + std::to_string(kMaxCells) + "; no grid was made");
        return std::nullopt;
    }
    return PathGrid(lowerLeft, cellSize, std::max(1, int(columns)), std::max(1, int(rows)));
}

PathGrid::PathGrid(Vec2 lowerLeft, float cellSize, int width, int height)
    : lowerLeft_(lowerLeft),
      cellSize_(cellSize),
      width_(width),
      height_(height),
      walkable_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1),
      moves_(walkable_.size(), 0) {
    // Runs once walkable_ and the sizes are set, since computeMoves reads them. In a fresh grid of
    // at least 2 by 2, cell (0, 0) gets bits 0, 2 and 4, which is 21.
    for (std::size_t i = 0; i < moves_.size(); ++i) {
        moves_[i] = computeMoves(cellOf(i));
    }
}

std::uint8_t PathGrid::computeMoves(GridCell c) const {
    if (!isWalkable(c)) {
        return 0;
    }
    std::uint8_t bits = 0;
    for (int k = 0; k < 8; ++k) {
        const GridMove& m = kGridMoves[k];
        // isWalkable is false outside the grid, so moves over the edge drop out here without a
        // test of their own.
        const bool ok = isWalkable({c.x + m.dx, c.y + m.dy}) &&
                        (m.dx == 0 || m.dy == 0 ||
                         (isWalkable({c.x + m.dx, c.y}) && isWalkable({c.x, c.y + m.dy})));
        bits = static_cast<std::uint8_t>(bits | (ok ? 1u << k : 0u));
    }
    return bits;
}

GridCell PathGrid::cellAt(Vec2 position) const {
    auto cell = [&](float p, float origin, int count) {
        const double c = std::floor((double(p) - origin) / cellSize_);
        // Far-off or unreadable positions land just outside the grid rather than overflow.
        if (!(c >= -1)) {
            return -1;
        }
        return c > count ? count : static_cast<int>(c);
    };
    return {cell(position.x, lowerLeft_.x, width_), cell(position.y, lowerLeft_.y, height_)};
}

// std::clamp needs its lower bound not above its upper one, which holds because create makes at
// least one column and one row.
GridCell PathGrid::clamp(GridCell c) const {
    return {std::clamp(c.x, 0, width_ - 1), std::clamp(c.y, 0, height_ - 1)};
}

Vec2 PathGrid::centerOf(GridCell c) const {
    return {lowerLeft_.x + (float(c.x) + 0.5f) * cellSize_,
            lowerLeft_.y + (float(c.y) + 0.5f) * cellSize_};
}

void PathGrid::setWalkable(GridCell c, bool walkable) {
    if (!contains(c)) {
        return;
    }
    std::uint8_t& cell = walkable_[index(c)];
    // Writing the value a cell already has leaves the version alone, so searches made earlier stay
    // valid.
    if ((cell != 0) != walkable) {
        cell = walkable ? 1 : 0;
        ++version_;
        // A cell's moves depend on itself and its eight neighbours only: the diagonal from (1, 1)
        // to (2, 2) looks at (2, 1) and (1, 2). Refreshing this 3 by 3 block therefore covers
        // every affected entry.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridCell n{c.x + dx, c.y + dy};
                if (contains(n)) {
                    moves_[index(n)] = computeMoves(n);
                }
            }
        }
    }
}

// Searches square rings of growing radius r around the start. The first hit need not be the
// nearest: a corner of ring 3 has squared distance 18, while the middle of a side of ring 4 has
// 16. Ring 5 starts at 25, so the search ends there.
std::optional<GridCell> PathGrid::nearestWalkable(GridCell from) const {
    from = clamp(from);
    if (isWalkable(from)) {
        return from;
    }
    std::optional<GridCell> best;
    long long bestDistance = 0;
    const int maxRing = std::max(width_, height_);
    for (int r = 1; r <= maxRing; ++r) {
        // A cell of ring r is at least r away: once that exceeds the best, stop.
        if (best && static_cast<long long>(r) * r > bestDistance) {
            break;
        }
        for (int y = from.y - r; y <= from.y + r; ++y) {
            const bool edgeRow = y == from.y - r || y == from.y + r;
            // The top and bottom rows are walked in full, the rows between only at their two ends,
            // 2 * r apart.
            for (int x = from.x - r; x <= from.x + r; x += edgeRow ? 1 : 2 * r) {
                const GridCell c{x, y};
                if (!isWalkable(c)) {
                    continue;
                }
                const long long dx = x - from.x, dy = y - from.y;
                const long long d = dx * dx + dy * dy;
                // Ties can span rings: offsets (3, 4) in ring 4 and (5, 0) in ring 5 both give 25,
                // and the second wins for its lower row.
                if (!best || d < bestDistance ||
                    (d == bestDistance && (y < best->y || (y == best->y && x < best->x)))) {
                    best = c;
                    bestDistance = d;
                }
            }
        }
    }
    return best;
}

bool PathGrid::lineIsFree(GridCell a, GridCell b) const {
    const int dx = b.x - a.x, dy = b.y - a.y;
    const int nx = std::abs(dx), ny = std::abs(dy);
    const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
    // Must come before the walk, because `at` indexes the array without a bounds check.
    if (!isWalkable(a) || !isWalkable(b)) {
        return false;
    }
    // Every cell the line visits lies in the box of its two ends, so inside the grid.
    GridCell p = a;
    const std::uint8_t* free = walkable_.data();
    auto at = [&](int x, int y) {
        return free[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                    static_cast<std::size_t>(x)] != 0;
    };
    for (int ix = 0, iy = 0; ix < nx || iy < ny;) {
        // Which cell edge the line crosses next, from the centre of `a`: compares
        // (0.5 + ix) / nx with (0.5 + iy) / ny without dividing.
        const long long decision =
            static_cast<long long>(1 + 2 * ix) * ny - static_cast<long long>(1 + 2 * iy) * nx;
        if (decision == 0) {
            // Through a corner: both cells beside it must be free.
            if (!at(p.x + sx, p.y) || !at(p.x, p.y + sy)) {
                return false;
            }
            p.x += sx;
            p.y += sy;
            ++ix;
            ++iy;
        } else if (decision < 0) {
            p.x += sx;
            ++ix;
        } else {
            p.y += sy;
            ++iy;
        }
        if (!at(p.x, p.y)) {
            return false;
        }
    }
    return true;
}

}  // namespace altar
