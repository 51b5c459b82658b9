#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/pathfinding/grid_search.h"
#include "platform/pathfinding/path_grid.h"
#include "platform/physics/layer_mask.h"

namespace altar {

class PhysicsWorld2D;
class Template;
class Transform;
class World;

// The path-finding grid of an arena, living on one of its objects: released with it.
//
// Set up with two corners and a cell size (setup, or the authored fields at the start step),
// marked by a walkability pass against the 2D world, then asked for routes. A route is a list
// of waypoints at cell centres (z = 0) that begins with the start's cell and ends with the
// target's cell, straightened wherever the line between two of them is free; no route is an
// empty list.
//
// Routes to the same target cell share one search: the first request for a target cell makes
// a reverse search from it over the whole grid (a distance field), and every later request
// for that cell, from anywhere, reads its route off that field in the same call. The last
// kMaxFields fields are kept; a change to the grid's walkability drops them all. So 300
// chasers re-planning towards one player cost one search each time the player enters a new
// cell, however many of them ask.
//
// Ends that are not on a walkable cell: a position outside the grid counts as the nearest
// cell inside it; a start or target on a blocked cell counts as the nearest walkable cell
// (see PathGrid::nearestWalkable), so a chaser pressed into a wall, or a player standing in
// a doorway's blocked cell, still gets a route. When the two ends lie in parts of the grid
// that no walkable route joins, there is no route. Every search ends: it visits each cell
// at most once.
class GridPathfinding : public Component {
  public:
    static constexpr std::size_t kMaxFields = 8;

    Vec2 lowerLeft{};
    Vec2 upperRight{};
    float cellSize = 5;

    template <class F>
    static void describe(F& f) {
        f.field("lowerLeft", &GridPathfinding::lowerLeft);
        f.field("upperRight", &GridPathfinding::upperRight);
        f.field("cellSize", &GridPathfinding::cellSize);
    }

    // Makes the grid (every cell walkable); refuses bad values with an error line naming
    // the field, keeping no grid.
    bool setup(Vec2 lowerLeftCorner, Vec2 upperRightCorner, float size);
    bool isReady() const { return grid_.has_value(); }
    const PathGrid* grid() const { return grid_ ? &*grid_ : nullptr; }

    // Marks each cell blocked when a collider of `wallMask` covers any part of it (an exact
    // overlap test of the cell's square, so a wall is never missed, whatever lies inside it;
    // a wall that only touches a cell's edge leaves the cell walkable), and walkable
    // otherwise. Returns the number of blocked cells, or -1 (logged) without a grid or with a
    // mask naming layers the 2D world does not map.
    int scanWalkability(const PhysicsWorld2D& physics, LayerMask wallMask);
    void setWalkable(Vec2 position, bool walkable);
    bool isWalkable(Vec2 position) const;

    // The route with shortcuts, through the shared fields.
    std::vector<Vec3> findPath(Vec3 start, Vec3 target);
    // The same route from a search of its own (A*), shared with nothing.
    std::vector<Vec3> findPathUnshared(Vec3 start, Vec3 target) const;
    // How many reverse searches the shared routes have made so far.
    std::uint64_t searchCount() const { return searches_; }

    // A copy of `walkable` at the centre of every walkable cell and of `unwalkable` at every
    // blocked one, under `parent`; either may be none. Returns the number of markers made.
    int showDebugMarkers(const Template* walkable, const Template* unwalkable,
                         Transform* parent = nullptr);

    // The current grid: the one made last among those alive, active and set up; none when
    // there is none.
    static GridPathfinding* current(const World& world);

    void onStart() override;

  private:
    struct Ends {
        GridCell start;
        GridCell target;
    };
    std::optional<Ends> endsOf(Vec3 start, Vec3 target, const char* query) const;
    std::vector<Vec3> waypoints(const std::vector<GridCell>& straightened) const;
    DistanceField& fieldFor(GridCell target);

    std::optional<PathGrid> grid_;
    struct CachedField {
        DistanceField field;
        std::uint64_t lastUse = 0;
    };
    std::vector<CachedField> fields_;
    std::uint64_t uses_ = 0;
    std::uint64_t searches_ = 0;
};

}  // namespace altar
