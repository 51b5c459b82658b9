/*
 * Turns world positions into routes over a walkability grid. Both ends are first snapped to
 * walkable cells; then either a cached distance field for the target cell or a separate search
 * yields straightened cells, which become waypoints at cell centres. The cache is tied to the
 * grid's version, so a field built before a walkability change is not used again. A grid has to
 * exist before any scan or query, made by setup directly or by onStart from the authored fields.
 */
#include "platform/pathfinding/grid_pathfinding.h"

#include <algorithm>

#include "platform/content/copy.h"
#include "platform/content/template.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {

namespace {

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

// A wall that only touches a cell's edge does not block the cell.
constexpr float kEdgeShrink = 1e-3f;

}  // namespace

bool GridPathfinding::setup(Vec2 lowerLeftCorner, Vec2 upperRightCorner, float size) {
    lowerLeft = lowerLeftCorner;
    upperRight = upperRightCorner;
    cellSize = size;
    grid_ = PathGrid::create(lowerLeft, upperRight, cellSize, log(), "GridPathfinding");
    // Cached fields describe the grid just replaced, so they go even when create refuses the
    // values and leaves no grid.
    fields_.clear();
    return grid_.has_value();
}

void GridPathfinding::onStart() {
    // A grid already made by code before the start step is kept, along with any walls marked on
    // it.
    if (!grid_) {
        setup(lowerLeft, upperRight, cellSize);
    }
}

int GridPathfinding::scanWalkability(const PhysicsWorld2D& physics, LayerMask wallMask) {
    if (!grid_) {
        log().error("GridPathfinding.scanWalkability: there is no grid");
        return -1;
    }
    // kAllLayers is exempt because it naturally includes layers that have no mapping. For other
    // masks, an unmapped layer is an error before any cell is changed, rather than a scan that
    // silently finds no walls there.
    const LayerMask unmapped = wallMask == kAllLayers ? 0 : wallMask & ~physics.mappedLayers();
    if (unmapped != 0) {
        log().error(
            "GridPathfinding.scanWalkability: the wall mask names layers the 2D world "
            "does not map");
        return -1;
    }
    // With a cell size of 5 the tested box has side 4.99, leaving 0.005 free at each edge so that
    // a wall flush with the border does not block the neighbour.
    const float side = grid_->cellSize() * (1 - 2 * kEdgeShrink);
    int blocked = 0;
    for (int y = 0; y < grid_->height(); ++y) {
        for (int x = 0; x < grid_->width(); ++x) {
            const GridCell c{x, y};
            const bool wall =
                !physics.overlapBox(grid_->centerOf(c), {side, side}, 0, wallMask).empty();
            // Written for free cells too, so a repeated scan reopens cells whose wall is gone and
            // overrides earlier manual marks.
            grid_->setWalkable(c, !wall);
            blocked += wall ? 1 : 0;
        }
    }
    return blocked;
}

void GridPathfinding::setWalkable(Vec2 position, bool walkable) {
    if (grid_) {
        grid_->setWalkable(grid_->cellAt(position), walkable);
    }
}

bool GridPathfinding::isWalkable(Vec2 position) const {
    return grid_ && grid_->isWalkable(grid_->cellAt(position));
}

// Ignores z and moves each end to its nearest walkable cell. A missing grid is logged under the
// caller's query name; a grid with no walkable cell returns nothing without a log line.
std::optional<GridPathfinding::Ends> GridPathfinding::endsOf(Vec3 start, Vec3 target,
                                                             const char* query) const {
    if (!grid_) {
        log().error(std::string("GridPathfinding.") + query + ": there is no grid");
        return std::nullopt;
    }
    const auto s = grid_->nearestWalkable(grid_->cellAt(xy(start)));
    const auto t = grid_->nearestWalkable(grid_->cellAt(xy(target)));
    if (!s || !t) {
        return std::nullopt;  // no walkable cell at all
    }
    return Ends{*s, *t};
}

std::vector<Vec3> GridPathfinding::waypoints(const std::vector<GridCell>& straightened) const {
    std::vector<Vec3> out;
    out.reserve(straightened.size());
    for (const GridCell& c : straightened) {
        const Vec2 p = grid_->centerOf(c);
        // The first and last waypoints are cell centres too, not the exact positions asked for.
        out.push_back({p.x, p.y, 0});
    }
    return out;
}

// Returns the field for a target cell, building it on a miss. The reference points into fields_,
// so it is valid only until the next call, which may erase or reallocate entries.
DistanceField& GridPathfinding::fieldFor(GridCell target) {
    // Serves as a clock for the cache: a larger lastUse means a more recent request.
    ++uses_;
    for (CachedField& f : fields_) {
        if (f.field.target() == target && f.field.gridVersion() == grid_->version()) {
            f.lastUse = uses_;
            return f.field;
        }
    }
    // Fields of an older grid are of no use any more.
    std::erase_if(fields_,
                  [&](const CachedField& f) { return f.field.gridVersion() != grid_->version(); });
    // Outdated fields are dropped first, so a usable one is evicted only when the cache is full of
    // current fields. With 8 kept, a ninth target replaces the one least recently asked for.
    if (fields_.size() >= kMaxFields) {
        fields_.erase(std::min_element(
            fields_.begin(), fields_.end(),
            [](const CachedField& a, const CachedField& b) { return a.lastUse < b.lastUse; }));
    }
    fields_.emplace_back();
    CachedField& f = fields_.back();
    f.field.build(*grid_, target);
    f.lastUse = uses_;
    ++searches_;
    return f.field;
}

std::vector<Vec3> GridPathfinding::findPath(Vec3 start, Vec3 target) {
    const auto ends = endsOf(start, target, "findPath");
    if (!ends) {
        return {};
    }
    // Having ends implies that grid_ is set. The field is keyed by target alone, so different
    // starts share it.
    return waypoints(fieldFor(ends->target).straightRouteFrom(*grid_, ends->start));
}

std::vector<Vec3> GridPathfinding::findPathUnshared(Vec3 start, Vec3 target) const {
    const auto ends = endsOf(start, target, "findPathUnshared");
    if (!ends) {
        return {};
    }
    // Leaves the cache and the search count untouched, which lets this method be const.
    return waypoints(straightenRoute(*grid_, searchRoute(*grid_, ends->start, ends->target)));
}

int GridPathfinding::showDebugMarkers(const Template* walkable, const Template* unwalkable,
                                      Transform* parent) {
    if (!grid_) {
        log().error("GridPathfinding.showDebugMarkers: there is no grid");
        return 0;
    }
    int made = 0;
    for (int y = 0; y < grid_->height(); ++y) {
        for (int x = 0; x < grid_->width(); ++x) {
            const GridCell c{x, y};
            const Template* marker = grid_->isWalkable(c) ? walkable : unwalkable;
            if (marker == nullptr) {
                continue;
            }
            const Vec2 p = grid_->centerOf(c);
            if (copyTemplate(world(), *marker,
                             CopyPlacement::at({p.x, p.y, 0}, Quat::identity(), parent)) !=
                nullptr) {
                ++made;
            }
        }
    }
    return made;
}

GridPathfinding* GridPathfinding::current(const World& world) {
    GridPathfinding* last = nullptr;
    for (GridPathfinding* g : world.findAll<GridPathfinding>()) {
        if (g->isReady() && g->isActiveAndEnabled()) {
            // Later matches overwrite earlier ones, so the last one in findAll's order wins.
            last = g;
        }
    }
    return last;
}

}  // namespace altar
