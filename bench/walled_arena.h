#pragma once

#include "platform/pathfinding/grid_pathfinding.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar::bench {

// The arena both chase benchmarks run in: 120 × 120 cells of 5 units (600 units a side),
// walled round, seven long walls with one gap each and 60 posts, and the grid scanned for
// them. `wallLayer` must be mapped in `physics` already.
inline constexpr float kArenaCell = 5;
inline constexpr float kArenaSide = kArenaCell * 120;

inline GridPathfinding& buildWalledArena(World& world, PhysicsWorld2D& physics, int wallLayer) {
    auto wall = [&](float x, float y, float w, float h) {
        SceneObject& o = world.createObject("Wall");
        o.setLayer(wallLayer);
        o.transform().setPosition({x, y, 0});
        o.addComponent<BoxCollider2D>().size = {w, h};
    };
    const float side = kArenaSide;
    wall(side / 2, -2, side + 8, 4);
    wall(side / 2, side + 2, side + 8, 4);
    wall(-2, side / 2, 4, side);
    wall(side + 2, side / 2, 4, side);
    for (int i = 1; i <= 7; ++i) {
        const float y = float(i) * 75;
        const float gap = float((i * 173) % 500) + 50;
        wall(gap / 2 - 10, y, gap - 20, 6);
        wall((gap + 20 + side) / 2, y, side - gap - 20, 6);
    }
    for (int i = 0; i < 60; ++i) {
        wall(float((i * 97) % 560) + 20, float((i * 61) % 70) + 20 + float(i % 7) * 75, 8, 8);
    }
    SceneObject& handler = world.createObject("GameHandler");
    auto& grid = handler.addComponent<GridPathfinding>();
    grid.setup({0, 0}, {side, side}, kArenaCell);
    physics.syncTransforms();
    grid.scanWalkability(physics, layerBit(wallLayer));
    return grid;
}

}  // namespace altar::bench
