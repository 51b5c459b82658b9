/*
 * Builds three objects from JSON component data within one world build, then looks at the
 * resulting physics state from outside. The colliders are checked through overlap queries and
 * debug shapes, the body through its own field and a short run. The queries come before any step,
 * so whatever they find had joined the physics world by the time the object trees were created.
 */
#include "platform/physics/physics_types.h"

#include <gtest/gtest.h>

#include "support/authored_component.h"

#include "platform/content/type_registry.h"
#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using Names = std::vector<std::string>;

using testing::authored;

TEST(PhysicsTypes, ContentBuiltCollidersAndBodiesStartWithTheirAuthoredFields) {
    testing_physics::PhysicsScene s;
    TypeRegistry types;
    registerPhysicsTypes(types);

    s.world.beginBuild();
    SceneObject& shelf = s.world.createObject("Shelf");
    authored(types, shelf, "BoxCollider", R"({"center":[0,1,0],"size":[4,0.2,1]})");
    SceneObject& area = s.world.createObject("Area");
    authored(types, area, "SphereCollider", R"({"radius":2,"isTrigger":true})");
    SceneObject& pole = s.world.createObject("Pole");
    pole.transform().setPosition({0, 5, 0});
    authored(types, pole, "CapsuleCollider", R"({"radius":0.25,"height":3,"direction":2})");
    authored(types, pole, "RigidBody",
             R"({"mass":3,"drag":0,"angularDrag":0,"useGravity":false,"isKinematic":true})");
    s.world.endBuild();
    // Debug shape 1 below is the area because it comes second here.
    for (SceneObject* o : {&shelf, &area, &pole}) {
        s.world.createTree(*o);
    }

    auto names = [&](Vec3 at, float r) {
        return testing_physics::names(s.physics.overlapSphere(at, r));
    };
    // The point is 1.5 along a shelf that reaches x = 2, and about 1.8 from the centre of the
    // area, whose radius is 2.
    EXPECT_EQ(names({1.5f, 1, 0}, 0.05f), (Names{"Shelf", "Area"}));
    EXPECT_EQ(names({0, 5, 1.4f}, 0.05f), (Names{"Pole"}));  // along z, 3 long end to end
    EXPECT_EQ(names({0, 5, 1.6f}, 0.05f), Names{});
    EXPECT_TRUE(s.physics.debugShapes()[1].isTrigger);
    auto* body = pole.getComponent<RigidBody>();
    EXPECT_EQ(body->mass, 3.0f);
    s.run(10);
    EXPECT_EQ(pole.transform().position(), (Vec3{0, 5, 0}));  // kinematic: it stays
}

}  // namespace
}  // namespace altar
