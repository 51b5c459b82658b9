#include "platform/pathfinding/grid_pathfinding.h"

#include <gtest/gtest.h>

#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {
namespace {

constexpr int kWallLayer = 9;

// A 100 x 100 arena of 5-unit cells (20 x 20) with a wall across the middle from x = 0 to
// x = 80 (cells 0 to 15 of rows 9 and 10), and a post small enough to sit inside one cell.
class Arena : public ::testing::Test {
  protected:
    World world;
    PhysicsWorld2D& physics = world.addService<PhysicsWorld2D>(world);
    SceneObject& handler = world.createObject("GameHandler");
    GridPathfinding& grid = handler.addComponent<GridPathfinding>();

    void SetUp() override {
        world.log().setConsole(false);
        wall("Wall", {40, 50}, {80, 10});
        wall("Post", {87.5f, 12.5f}, {0.5f, 0.5f});
        ASSERT_TRUE(grid.setup({0, 0}, {100, 100}, 5));
    }
    SceneObject& wall(const char* name, Vec2 center, Vec2 size) {
        SceneObject& w = world.createObject(name);
        w.setLayer(kWallLayer);
        w.transform().setPosition({center.x, center.y, 0});
        w.addComponent<BoxCollider2D>().size = size;
        return w;
    }
};

TEST_F(Arena, TheWalkabilityPassBlocksEveryCellAWallCoversAndNoOther) {
    EXPECT_EQ(grid.scanWalkability(physics, layerBit(kWallLayer)), 16 * 2 + 1);
    const PathGrid& g = *grid.grid();
    EXPECT_FALSE(g.isWalkable({0, 9}));
    EXPECT_FALSE(g.isWalkable({15, 10}));
    EXPECT_TRUE(g.isWalkable({16, 10}));  // the wall ends on this cell's edge
    EXPECT_TRUE(g.isWalkable({0, 8}));    // and its lower face lies on this one's top edge
    EXPECT_FALSE(g.isWalkable({17, 2}));  // the post, wholly inside one cell
    EXPECT_TRUE(g.isWalkable({17, 3}));
    // Other layers are not walls.
    physics.mapLayer(3);
    EXPECT_EQ(grid.scanWalkability(physics, layerBit(3)), 0);
    EXPECT_EQ(grid.scanWalkability(physics, layerBit(12)), -1);
    EXPECT_TRUE(
        world.log().contains("GridPathfinding.scanWalkability: the wall mask names layers "
                             "the 2D world does not map"));
}

TEST_F(Arena, RoutesGoAroundTheWallFromTheStartCellToTheTargetCell) {
    grid.scanWalkability(physics, layerBit(kWallLayer));
    const auto route = grid.findPath({10, 10, 0}, {10, 90, 0});
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), (Vec3{12.5f, 12.5f, 0}));  // the start's cell
    EXPECT_EQ(route.back(), (Vec3{12.5f, 92.5f, 0}));   // the target's cell
    bool passedTheEnd = false;
    for (const Vec3& p : route) {
        passedTheEnd = passedTheEnd || p.x > 80;
    }
    EXPECT_TRUE(passedTheEnd);
    // Every leg keeps to walkable cells.
    const PathGrid& g = *grid.grid();
    for (std::size_t i = 1; i < route.size(); ++i) {
        EXPECT_TRUE(g.lineIsFree(g.cellAt({route[i - 1].x, route[i - 1].y}),
                                 g.cellAt({route[i].x, route[i].y})));
    }
    // The same cells from one search of its own.
    EXPECT_EQ(grid.findPathUnshared({10, 10, 0}, {10, 90, 0}).size(), route.size());
    EXPECT_EQ(grid.findPath({12, 12, 0}, {13, 13, 0}), (std::vector<Vec3>{{12.5f, 12.5f, 0}}));
}

TEST_F(Arena, RoutesToOneTargetCellShareOneSearchUntilTheGridChanges) {
    grid.scanWalkability(physics, layerBit(kWallLayer));
    const auto before = grid.searchCount();
    for (int i = 0; i < 300; ++i) {
        const float x = float(i % 20) * 5 + 1, y = float(i / 20) * 2 + 1;
        grid.findPath({x, y, 0}, {50, 90 + float(i % 3), 0});  // all in one target cell
    }
    EXPECT_EQ(grid.searchCount(), before + 1);
    grid.findPath({1, 1, 0}, {20, 90, 0});  // another target cell
    EXPECT_EQ(grid.searchCount(), before + 2);
    grid.setWalkable({50, 70}, false);  // the grid changed: searched again
    grid.findPath({1, 1, 0}, {50, 90, 0});
    EXPECT_EQ(grid.searchCount(), before + 3);
}

TEST_F(Arena, BlockedOrOutsideEndsUseTheNearestWalkableCellAndWalledOffOnesHaveNoRoute) {
    grid.scanWalkability(physics, layerBit(kWallLayer));
    // A target inside the wall: its nearest free cell below it.
    const auto intoWall = grid.findPath({10, 10, 0}, {22, 47, 0});
    ASSERT_FALSE(intoWall.empty());
    EXPECT_EQ(intoWall.back(), (Vec3{22.5f, 42.5f, 0}));
    // A start far outside: the nearest cell inside the grid.
    const auto fromOutside = grid.findPath({-500, 12, 0}, {10, 10, 0});
    ASSERT_FALSE(fromOutside.empty());
    EXPECT_EQ(fromOutside.front(), (Vec3{2.5f, 12.5f, 0}));
    // Close the gap at the wall's end: the two halves no longer meet.
    wall("Plug", {90, 50}, {20, 10});
    physics.syncTransforms();
    grid.scanWalkability(physics, layerBit(kWallLayer));
    EXPECT_TRUE(grid.findPath({10, 10, 0}, {10, 90, 0}).empty());
    EXPECT_TRUE(grid.findPathUnshared({10, 10, 0}, {10, 90, 0}).empty());
}

TEST(GridPathfindingSetup, ABadCellSizeIsRefusedAndTheCurrentGridGoesWithItsObject) {
    World world;
    world.log().setConsole(false);
    EXPECT_EQ(GridPathfinding::current(world), nullptr);
    SceneObject& first = world.createObject("First");
    auto& bad = first.addComponent<GridPathfinding>();
    EXPECT_FALSE(bad.setup({0, 0}, {10, 10}, 0));
    EXPECT_TRUE(
        world.log().contains("GridPathfinding.cellSize must be above 0 (was 0); no grid was made"));
    EXPECT_TRUE(bad.findPath({1, 1, 0}, {2, 2, 0}).empty());
    EXPECT_TRUE(world.log().contains("GridPathfinding.findPath: there is no grid"));
    EXPECT_EQ(GridPathfinding::current(world), nullptr);

    SceneObject& arena = world.createObject("Arena");
    auto& grid = arena.addComponent<GridPathfinding>();
    ASSERT_TRUE(grid.setup({0, 0}, {50, 50}, 5));
    EXPECT_EQ(GridPathfinding::current(world), &grid);
    world.destroy(arena);
    world.step(0.02f);
    EXPECT_EQ(GridPathfinding::current(world), nullptr);
}

TEST(GridPathfindingMarkers, OneMarkerAtTheCentreOfEveryCellOfItsKind) {
    World world;
    world.log().setConsole(false);
    world.addService<TypeRegistry>();
    World templates;
    Template free, blocked;
    free.setRoot(&templates.createObject("Free"));
    blocked.setRoot(&templates.createObject("Blocked"));
    SceneObject& arena = world.createObject("Arena");
    SceneObject& markers = world.createObject("Markers");
    auto& grid = arena.addComponent<GridPathfinding>();
    ASSERT_TRUE(grid.setup({10, 0}, {25, 10}, 5));  // 3 x 2 cells
    grid.setWalkable({21, 6}, false);               // cell (2, 1)
    EXPECT_EQ(grid.showDebugMarkers(&free, &blocked, &markers.transform()), 6);
    ASSERT_EQ(markers.transform().childCount(), 6);
    int blockedSeen = 0;
    for (int i = 0; i < 6; ++i) {
        const Transform& m = *markers.transform().child(i);
        if (m.object().name() == "Blocked") {
            ++blockedSeen;
            EXPECT_EQ(m.position(), (Vec3{22.5f, 7.5f, 0}));
        }
    }
    EXPECT_EQ(blockedSeen, 1);
    EXPECT_EQ(grid.showDebugMarkers(nullptr, &blocked, &markers.transform()), 1);
}

}  // namespace
}  // namespace altar
