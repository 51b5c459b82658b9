/*
 * Builds a small scene from JSON fields through a type registry and checks that physics, the layer
 * matrix and the path grid hold those fields. Every object gets its components between beginBuild
 * and endBuild, and createTree runs on each one afterwards, so the fields are already set by then.
 * Overlap queries read the colliders back as object names, while the grid is looked up only after
 * one step.
 */
#include "platform/physics2d/physics2d_types.h"

#include <gtest/gtest.h>

#include "support/authored_component.h"

#include "platform/content/type_registry.h"
#include "platform/log/log.h"
#include "platform/pathfinding/grid_pathfinding.h"
#include "platform/pathfinding/pathfinding_types.h"
#include "platform/physics2d/collision_matrix2d.h"
#include "platform/physics2d/physics2d_scene.h"

namespace altar {
namespace {

using testing::authored;

using testing_physics2d::names;
using testing_physics2d::Physics2DScene;
using Names = std::vector<std::string>;

TEST(Physics2DTypes, ContentBuiltBodiesCollidersMatrixAndGridStartWithTheirAuthoredFields) {
    Physics2DScene s;
    TypeRegistry types;
    registerPhysics2DTypes(types);
    registerPathfindingTypes(types);

    s.world.beginBuild();
    SceneObject& settings = s.world.createObject("Physics");
    // The second pair is wrong on purpose: 40 lies outside 0 to 31, so it is logged as
    // ignoredPairs[1] while the first pair still takes effect.
    authored(types, settings, "CollisionMatrix2D",
             R"({"layers":[9,10,11],"ignoredPairs":[{"a":10,"b":11},{"a":3,"b":40}]})");
    SceneObject& wall = s.world.createObject("Wall");
    wall.setLayer(9);
    wall.transform().setPosition({10, 0, 0});
    authored(types, wall, "BoxCollider2D", R"({"offset":[0,1],"size":[2,20]})");
    SceneObject& enemy = s.world.createObject("Enemy");
    enemy.setLayer(10);
    authored(types, enemy, "Rigidbody2D", R"({"mass":2,"freezeRotation":true})");
    authored(types, enemy, "CircleCollider2D", R"({"radius":1.5})");
    SceneObject& shot = s.world.createObject("Shot");
    shot.setLayer(11);
    authored(types, shot, "CircleCollider2D", R"({"radius":0.5,"isTrigger":true})");
    SceneObject& handler = s.world.createObject("GameHandler");
    authored(types, handler, "GridPathfinding",
             R"({"lowerLeft":[-50,-50],"upperRight":[50,50],"cellSize":5})");
    s.world.endBuild();
    for (SceneObject* o : {&settings, &wall, &enemy, &shot, &handler}) {
        s.world.createTree(*o);
    }

    EXPECT_EQ(s.physics.mappedLayers(), layerBit(9) | layerBit(10) | layerBit(11));
    EXPECT_FALSE(s.physics.layersCollide(10, 11));
    EXPECT_TRUE(s.physics.layersCollide(9, 10));
    EXPECT_TRUE(
        s.world.log().contains("CollisionMatrix2D on 'Physics': ignoredPairs[1] names a "
                               "layer outside 0 to 31: 3, 40"));
    // The offset puts the box's centre at y 1, so with height 20 it reaches up to 11. Without the
    // offset its top would be at 10 and this probe, from 10.4 to 10.6, would miss.
    EXPECT_EQ(names(s.physics.overlapCircle({10, 10.5f}, 0.1f)), (Names{"Wall"}));
    // Enemy and Shot both sit at the origin, with radii 1.5 and 0.5.
    EXPECT_EQ(names(s.physics.overlapCircle({0.3f, 0}, 0.05f)), (Names{"Enemy", "Shot"}));
    EXPECT_EQ(names(s.physics.overlapCircle({1.4f, 0}, 0.05f)), (Names{"Enemy"}));
    EXPECT_FLOAT_EQ(enemy.getComponent<Rigidbody2D>()->mass, 2);

    s.run(1);  // the grid is made at the start step
    auto* grid = GridPathfinding::current(s.world);
    ASSERT_NE(grid, nullptr);
    // From -50 to 50 is 100 units, and cells of 5 make that 20 columns.
    EXPECT_EQ(grid->grid()->width(), 20);
}

}  // namespace
}  // namespace altar
