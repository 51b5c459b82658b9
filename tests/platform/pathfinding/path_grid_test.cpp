/*
 * Checks the grid that the searches run on: which rectangles and cell sizes are refused, how world
 * positions map to cells, how a blocked cell finds a walkable neighbour, and which straight lines
 * are free. Refusals are run as a table of cases, each with the exact error line expected. The
 * other tests build a small grid, block cells by hand and query it.
 */
#include "platform/pathfinding/path_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/log/log.h"

namespace altar {
namespace {

// One refused set of arguments. The first field only labels a failure; the last is the full line
// expected in the log.
struct BadGrid {
    const char* what;
    Vec2 lowerLeft;
    Vec2 upperRight;
    float cellSize;
    const char* line;
};

class RefusedGrids : public ::testing::TestWithParam<BadGrid> {};

TEST_P(RefusedGrids, NameTheFieldAndMakeNoGrid) {
    Log log;
    log.setConsole(false);
    const BadGrid g = GetParam();
    // The name passed last is the prefix that the expected lines start with.
    EXPECT_FALSE(PathGrid::create(g.lowerLeft, g.upperRight, g.cellSize, log, "GridPathfinding"))
        << g.what;
    EXPECT_TRUE(log.contains(LogLevel::Error, g.line)) << g.what;
}

// NaN has to fail the same test as zero, which a check for "at or below 0" would let through.
// Swapping the corners on one axis is enough to be refused. In the last case 1e6 / 0.5 gives
// 2000000 cells a side, or 4000000000000 in all, a product too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGrids,
    ::testing::Values(
        BadGrid{"zero cell size",
                {0, 0},
                {100, 100},
                0,
                "GridPathfinding.cellSize must be above 0 (was 0); no grid was made"},
        BadGrid{"negative cell size",
                {0, 0},
                {100, 100},
                -5,
                "GridPathfinding.cellSize must be above 0 (was -5); no grid was made"},
        BadGrid{"NaN cell size",
                {0, 0},
                {100, 100},
                std::nanf(""),
                "GridPathfinding.cellSize must be above 0 (was nan); no grid was made"},
        BadGrid{"corners swapped",
                {100, 0},
                {0, 100},
                5,
                "GridPathfinding.upperRight must lie above and to the right of lowerLeft (was 0, "
                "100); no grid was made"},
        BadGrid{"too many cells",
                {0, 0},
                {1e6f, 1e6f},
                0.5f,
                "GridPathfinding.cellSize 0.5 would make 4000000000000 cells, more than "
                "4194304; no grid was made"}));

TEST(PathGrid, CellsCoverTheRectangleFromTheLowerLeftCorner) {
    Log log;
    auto grid = PathGrid::create({-100, -50}, {101, 50}, 5, log);
    ASSERT_TRUE(grid);
    // The width is 201 / 5 = 40.2, rounded up to 41 so the right edge is covered.
    EXPECT_EQ(grid->width(), 41);  // the last column reaches past 101
    EXPECT_EQ(grid->height(), 20);
    EXPECT_EQ(grid->cellAt({-100, -50}), (GridCell{0, 0}));
    // The offset 4.99 / 5 is just under 1 and stays in column 0, while an offset of exactly 5
    // belongs to the next cell.
    EXPECT_EQ(grid->cellAt({-95.01f, -45.5f}), (GridCell{0, 0}));
    EXPECT_EQ(grid->cellAt({-95, -45}), (GridCell{1, 1}));
    // The offset is -1 / 5 = -0.2, which must round down to -1; cutting off the fraction would
    // give 0 and place the point inside.
    EXPECT_EQ(grid->cellAt({-101, 0}).x, -1);  // outside, to the left
    // These coordinates are far beyond the range of an int, yet must still clamp to the right
    // column and bottom row.
    EXPECT_EQ(grid->clamp(grid->cellAt({1e30f, -1e30f})), (GridCell{40, 0}));
    // -100 + 2.5 * 5 = -87.5 and -50 + 3.5 * 5 = -32.5.
    EXPECT_EQ(grid->centerOf({2, 3}), (Vec2{-87.5f, -32.5f}));
    EXPECT_FALSE(grid->isWalkable({-1, 0}));
    EXPECT_FALSE(grid->isWalkable({41, 0}));
}

TEST(PathGrid, NearestWalkableCellOfABlockedOrOutsideCell) {
    Log log;
    auto grid = PathGrid::create({0, 0}, {50, 50}, 5, log);  // 10 x 10
    ASSERT_TRUE(grid);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // Leaves an L-shaped free area: columns 6 to 9 and rows 8 and 9.
            grid->setWalkable({x, y}, x >= 6 || y >= 8);
        }
    }
    EXPECT_EQ(grid->nearestWalkable({7, 2}), (GridCell{7, 2}));  // walkable itself
    EXPECT_EQ(grid->nearestWalkable({1, 2}), (GridCell{6, 2}));  // 5 right, not 6 up
    EXPECT_EQ(grid->nearestWalkable({4, 2}), (GridCell{6, 2}));
    // Both (6, 7) and (5, 8) are one step away.
    EXPECT_EQ(grid->nearestWalkable({5, 7}), (GridCell{6, 7}));    // a tie: the lower row wins
    EXPECT_EQ(grid->nearestWalkable({-20, 3}), (GridCell{0, 8}));  // clamped to (0, 3) first
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            grid->setWalkable({x, y}, false);
        }
    }
    // With nothing walkable the result is empty, so callers must check it before use.
    EXPECT_FALSE(grid->nearestWalkable({3, 3}));
}

TEST(PathGrid, StraightLinesNeedEveryCellTheyCrossAndBothCellsAtACorner) {
    Log log;
    auto grid = PathGrid::create({0, 0}, {10, 10}, 1, log);
    ASSERT_TRUE(grid);
    grid->setWalkable({5, 5}, false);
    EXPECT_TRUE(grid->lineIsFree({0, 0}, {9, 0}));
    EXPECT_FALSE(grid->lineIsFree({0, 5}, {9, 5}));
    EXPECT_FALSE(grid->lineIsFree({0, 0}, {9, 9}));  // the diagonal through (5, 5)
    EXPECT_FALSE(grid->lineIsFree({4, 4}, {6, 6}));
    EXPECT_FALSE(grid->lineIsFree({4, 6}, {6, 4}));  // through the centre of (5, 5)
    grid->setWalkable({5, 5}, true);
    // Only one of the two cells beside that corner is blocked, since (4, 5) is free, and that is
    // enough.
    grid->setWalkable({5, 4}, false);
    // (4, 4) to (5, 5) runs exactly through the corner beside (5, 4): refused.
    EXPECT_FALSE(grid->lineIsFree({4, 4}, {5, 5}));
    EXPECT_TRUE(grid->lineIsFree({4, 4}, {4, 9}));
    // A shallow line that grazes no blocked cell.
    EXPECT_TRUE(grid->lineIsFree({0, 0}, {9, 2}));
    // The version moves only when a cell really changes, so results kept against it survive a
    // repeated write.
    const auto version = grid->version();
    grid->setWalkable({5, 4}, false);  // no change
    EXPECT_EQ(grid->version(), version);
    grid->setWalkable({5, 4}, true);
    EXPECT_NE(grid->version(), version);
}

}  // namespace
}  // namespace altar
