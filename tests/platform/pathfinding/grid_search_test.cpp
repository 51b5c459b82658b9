/*
 * Checks the two ways of finding a route over a grid against each other: a search for one start
 * and target, and a distance field built once for a target and then asked from many starts. Grids
 * are drawn as text, and a shared helper tests each route step by step. Straightening is then
 * checked to shorten routes without leaving free cells.
 */
#include "platform/pathfinding/grid_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace altar {
namespace {

// A grid drawn as text, top row first: '#' blocked, anything else walkable.
PathGrid drawn(const std::vector<std::string>& rows) {
    // With a cell size of 1 each character becomes one cell. The size comes from the first row, so
    // there must be at least one row and none may be shorter than it.
    Log log;
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows.front().size());
    auto grid = PathGrid::create({0, 0}, {float(w), float(h)}, 1, log);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Text runs downwards but y runs upwards, so the rows are flipped: in a drawing of 11
            // rows, y = 0 reads row 10.
            grid->setWalkable(
                {x, y},
                rows[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)] != '#');
        }
    }
    return *grid;
}

// Neighbouring cells, all walkable, no diagonal past a blocked corner.
void expectValidRoute(const PathGrid& g, const std::vector<GridCell>& route, GridCell from,
                      GridCell to) {
    // Guards front() and back() below. A failed assertion leaves only this helper; the calling
    // test carries on.
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), from);
    EXPECT_EQ(route.back(), to);
    for (std::size_t i = 0; i < route.size(); ++i) {
        EXPECT_TRUE(g.isWalkable(route[i]));
        if (i == 0) {
            continue;
        }
        // A step from (2, 2) to (3, 3) has dx = dy = 1, so both (3, 2) and (2, 3) must be walkable
        // too.
        const int dx = route[i].x - route[i - 1].x, dy = route[i].y - route[i - 1].y;
        EXPECT_LE(std::abs(dx), 1);
        EXPECT_LE(std::abs(dy), 1);
        if (dx != 0 && dy != 0) {
            EXPECT_TRUE(g.isWalkable({route[i - 1].x + dx, route[i - 1].y}));
            EXPECT_TRUE(g.isWalkable({route[i - 1].x, route[i - 1].y + dy}));
        }
    }
}

// 20 columns by 11 rows, with y = 10 at the top. Every walkable cell must stay connected to the
// others, because the next test demands a route from each of them to each target.
const std::vector<std::string> kMaze = {
    "..........#.........", ".########.#.#######.", ".#......#.#.#.....#.", ".#.####.#...#.###.#.",
    ".#.#..#.#####.#.#.#.", ".#.#.##.......#.#.#.", ".#.#....#####.#...#.", ".#.######...#.#####.",
    ".#..........#.......", ".############.#####.", "....................",
};

TEST(GridSearch, SharedFieldRoutesAreAsCheapAsSingleSearches) {
    const PathGrid g = drawn(kMaze);
    const std::vector<GridCell> targets{{4, 5}, {19, 0}, {0, 10}, {15, 5}, {9, 10}};
    for (const GridCell target : targets) {
        DistanceField field;
        // Built once per target and reused for every start, which is the sharing being tested.
        field.build(g, target);
        for (int y = 0; y < g.height(); ++y) {
            for (int x = 0; x < g.width(); ++x) {
                const GridCell start{x, y};
                const auto single = searchRoute(g, start, target);
                const auto shared = field.routeFrom(g, start);
                if (!g.isWalkable(start)) {
                    EXPECT_TRUE(single.empty());
                    EXPECT_TRUE(shared.empty());
                    continue;
                }
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                expectValidRoute(g, single, start, target);
                expectValidRoute(g, shared, start, target);
                // Costs are compared, not cells, since two different routes can be equally cheap.
                EXPECT_EQ(routeCost(shared), routeCost(single));
                EXPECT_EQ(field.costFrom(g, start), routeCost(single));
                EXPECT_EQ(field.straightRouteFrom(g, start), straightenRoute(g, shared));
            }
        }
    }
}

TEST(GridSearch, NoRouteIntoAWalledOffPart) {
    const PathGrid g = drawn({
        ".....#...",
        ".....#.#.",
        ".....#.#.",
        ".....####",
    });
    // Cell (8, 3) is walkable but lies behind the full wall in column 5; (6, 0) is itself blocked.
    // Both cases give an empty route.
    EXPECT_TRUE(searchRoute(g, {0, 0}, {8, 3}).empty());
    EXPECT_TRUE(searchRoute(g, {0, 0}, {6, 0}).empty());
    // The five cells are (6, 1), (6, 2), (6, 3), (7, 3) and (8, 3). Cutting from (6, 2) to (7, 3)
    // would save one but passes the blocked corner (7, 2).
    EXPECT_EQ(searchRoute(g, {6, 1}, {8, 3}).size(), 5u);  // up the pocket and over
    DistanceField field;
    field.build(g, {8, 3});
    EXPECT_TRUE(field.routeFrom(g, {0, 0}).empty());
    EXPECT_EQ(field.costFrom(g, {0, 0}), DistanceField::kUnreachable);
    // A diagonal squeeze between two blocked corners is no way through.
    const PathGrid corners = drawn({
        ".#",
        "#.",
    });
    EXPECT_TRUE(searchRoute(corners, {0, 1}, {1, 0}).empty());
}

TEST(GridSearch, StraighteningKeepsTheEndsAndOnlyFreeLines) {
    const PathGrid g = drawn(kMaze);
    const GridCell start{0, 0}, target{4, 5};
    const auto route = searchRoute(g, start, target);
    const auto straight = straightenRoute(g, route);
    ASSERT_GE(straight.size(), 2u);
    // The maze route has cells in a row that a straight leg can skip, so an unchanged result would
    // mean nothing was straightened.
    EXPECT_LT(straight.size(), route.size());
    EXPECT_EQ(straight.front(), start);
    EXPECT_EQ(straight.back(), target);
    for (std::size_t i = 1; i < straight.size(); ++i) {
        EXPECT_TRUE(g.lineIsFree(straight[i - 1], straight[i]));
    }
    // An open field: one straight leg.
    const PathGrid open = drawn({"......", "......", "......"});
    EXPECT_EQ(straightenRoute(open, searchRoute(open, {0, 0}, {5, 2})),
              (std::vector<GridCell>{{0, 0}, {5, 2}}));
    // A route of one cell has no leg to straighten and comes back as it is.
    EXPECT_EQ(straightenRoute(open, {{3, 1}}), (std::vector<GridCell>{{3, 1}}));
}

}  // namespace
}  // namespace altar
