#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/vec.h"

namespace altar {

class Log;

struct GridCell {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const GridCell&) const = default;
};

// The moves between cells: to the 8 neighbours, a straight step costing 10 and a diagonal
// one 14, a diagonal only where both cells beside it are walkable (no cutting past a wall's
// corner). Straight moves come first, so among equally cheap routes the straighter are read.
struct GridMove {
    int dx, dy, cost;
};
inline constexpr int kStraightStepCost = 10;
inline constexpr int kDiagonalStepCost = 14;
inline constexpr GridMove kGridMoves[8] = {{1, 0, kStraightStepCost},  {-1, 0, kStraightStepCost},
                                           {0, 1, kStraightStepCost},  {0, -1, kStraightStepCost},
                                           {1, 1, kDiagonalStepCost},  {-1, 1, kDiagonalStepCost},
                                           {1, -1, kDiagonalStepCost}, {-1, -1, kDiagonalStepCost}};

// A rectangle of square cells over the x-y plane, each walkable or blocked. Cell (0, 0) has
// its lower-left corner at `lowerLeft`; the grid covers up to `upperRight`, the last column
// and row reaching past it when the sizes do not divide.
class PathGrid {
  public:
    // The largest grid made; bigger ones are refused.
    static constexpr std::int64_t kMaxCells = 1 << 22;

    // Refuses a cell size of zero, below zero or not finite, corners that are not finite or
    // do not span a rectangle, and grids above kMaxCells cells: an error line naming the
    // field (as `owner`.field) and no grid. Every cell starts walkable.
    static std::optional<PathGrid> create(Vec2 lowerLeft, Vec2 upperRight, float cellSize, Log& log,
                                          std::string_view owner = "PathGrid");

    int width() const { return width_; }
    int height() const { return height_; }
    float cellSize() const { return cellSize_; }
    Vec2 lowerLeft() const { return lowerLeft_; }
    std::size_t cellCount() const { return walkable_.size(); }

    bool contains(GridCell c) const {
        return c.x >= 0 && c.y >= 0 && c.x < width_ && c.y < height_;
    }
    std::size_t index(GridCell c) const {
        return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(c.x);
    }
    GridCell cellOf(std::size_t index) const {
        return {static_cast<int>(index % static_cast<std::size_t>(width_)),
                static_cast<int>(index / static_cast<std::size_t>(width_))};
    }
    // The cell a position falls in; it may lie outside the grid (see clamp).
    GridCell cellAt(Vec2 position) const;
    // The nearest cell inside the grid.
    GridCell clamp(GridCell c) const;
    Vec2 centerOf(GridCell c) const;

    // Cells outside the grid are blocked.
    bool isWalkable(GridCell c) const { return contains(c) && walkable_[index(c)] != 0; }
    void setWalkable(GridCell c, bool walkable);
    // Bit k set: the move kGridMoves[k] from this cell is allowed (both ends walkable, and
    // for a diagonal both cells beside it). Kept up to date with every change.
    std::uint8_t movesFrom(std::size_t index) const { return moves_[index]; }
    // Changes each time a cell's walkability changes, so searches made before can be told
    // apart from the grid as it is now.
    std::uint64_t version() const { return version_; }

    // `from` when it is walkable, otherwise a walkable cell as near to it as any (measured
    // between cell centres; the lower row, then the lower column wins a tie); none when no
    // cell is walkable. `from` is clamped into the grid first.
    std::optional<GridCell> nearestWalkable(GridCell from) const;
    // Whether every cell the straight line between the two cells' centres passes through is
    // walkable; where the line runs exactly through a corner, both cells beside it count.
    bool lineIsFree(GridCell a, GridCell b) const;

  private:
    PathGrid(Vec2 lowerLeft, float cellSize, int width, int height);
    std::uint8_t computeMoves(GridCell c) const;

    Vec2 lowerLeft_;
    float cellSize_ = 1;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> walkable_;
    std::vector<std::uint8_t> moves_;
    std::uint64_t version_ = 0;
};

}  // namespace altar
