/*
 * Checks how 2D bodies move over time: free flight, fast hits, kinematic pushing, requested moves,
 * teleports, spin, pausing and bodies made of child colliders. Each scene is run for a number of
 * 0.02 second steps, and the object's transform is compared with speed times time or with the
 * place where a wall must hold it. Results are read from the transforms, so the writing back from
 * the physics world is covered as well. Tolerances allow for rounding or for the solver's small
 * remaining gap or overlap.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics2d/physics2d_scene.h"

namespace altar {
namespace {

using testing_physics2d::Physics2DScene;

TEST(Physics2DSimulation, ADynamicBodyMovesByItsVelocityWithoutGravityAndWritesBack) {
    Physics2DScene s;
    SceneObject& b = s.ball("Ball", {0, 0}, {30, -10});
    b.transform().setPosition({0, 0, 7});  // the depth is the object's own
    s.run(50);                             // one second
    EXPECT_NEAR(s.at(b).x, 30, 0.01f);
    EXPECT_NEAR(s.at(b).y, -10, 0.01f);
    EXPECT_FLOAT_EQ(b.transform().position().z, 7);
    const Vec2 v = b.getComponent<Rigidbody2D>()->velocity();
    // Nothing slows the body unless asked to: the default settings keep the full speed for the
    // whole second.
    EXPECT_NEAR(v.x, 30, 1e-3f);
    EXPECT_NEAR(v.y, -10, 1e-3f);
}

// A fast body against a wall a tenth of its own size: it must stop at the wall, never pass
// through or stick inside it.
class FastBodies : public ::testing::TestWithParam<float> {};

TEST_P(FastBodies, StopAtAThinWall) {
    Physics2DScene s;
    const float speed = GetParam();
    SceneObject& wall = s.object("Wall", {20, 0});
    s.box(wall, {0.2f, 40});
    SceneObject& b = s.ball("Ball", {0, 0}, {speed, 0}, 1);
    // Even the slowest ball would travel 30 in this second, past the wall at 20. The fastest moves
    // 20 in a single step, a hundred times the wall's thickness, so checking only the positions
    // between steps would miss the wall.
    s.run(50);
    EXPECT_LT(s.at(b).x, 20 - 0.1f - 1 + 0.05f);  // its edge at the wall's face, at most
    EXPECT_GT(s.at(b).x, 17);                     // and it got there
    // A real stop takes the speed away. A ball held in place with its full speed would pass the
    // position checks but fail this one.
    EXPECT_LT(b.getComponent<Rigidbody2D>()->velocity().x, speed * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastBodies, ::testing::Values(30.0f, 90.0f, 250.0f, 1000.0f));

TEST(Physics2DSimulation, AKinematicBodyPushesDynamicOnesAndIsNeverPushed) {
    Physics2DScene s;
    SceneObject& pusher = s.object("Pusher", {0, 0});
    auto& body = pusher.addComponent<Rigidbody2D>();
    body.isKinematic = true;
    s.box(pusher, {2, 2});
    body.setVelocity({20, 0});
    SceneObject& crate = s.ball("Crate", {5, 0}, {}, 1);
    // 25 steps of 0.4 bring the pusher to x = 10 exactly, so the crate in its way must not have
    // cost it anything.
    s.run(25);
    EXPECT_NEAR(s.at(pusher).x, 10, 0.01f);
    EXPECT_NEAR(s.at(pusher).y, 0, 1e-4f);
    // Pushed without any overlap, the crate's centre would be at 12 or more. The limit leaves room
    // for some sinking in.
    EXPECT_GT(s.at(crate).x, 11.5f);  // pushed ahead of the box's face at x = 11
}

TEST(Physics2DSimulation, MovePositionMeetsWallsAndKeepsTheVelocity) {
    Physics2DScene s;
    SceneObject& wall = s.object("Wall", {5, 0});
    s.box(wall, {1, 20});
    SceneObject& b = s.ball("Ball", {0, 0}, {0, 3}, 1);
    // The target lies behind the wall and is to be reached in one step, so the move has to be
    // swept against other colliders.
    b.getComponent<Rigidbody2D>()->movePosition({10, 0});
    s.run(1);
    // Blocked by the wall's face at x = 4.5 rather than teleported past it.
    EXPECT_LT(s.at(b).x, 3.6f);
    // The speed needed to make the move must not stay on the body: it has its own 3 along y again
    // afterwards.
    EXPECT_NEAR(b.getComponent<Rigidbody2D>()->velocity().y, 3, 1e-3f);

    SceneObject& free = s.ball("Free", {0, 20}, {});
    free.getComponent<Rigidbody2D>()->movePosition({2, 21});
    s.run(1);
    // With nothing in the way, one step reaches the target.
    EXPECT_NEAR(s.at(free).x, 2, 1e-3f);
    EXPECT_NEAR(s.at(free).y, 21, 1e-3f);
    EXPECT_NEAR(free.getComponent<Rigidbody2D>()->velocity().x, 0, 1e-4f);
}

TEST(Physics2DSimulation, MovingTheObjectFromLogicTeleportsTheBody) {
    Physics2DScene s;
    SceneObject& b = s.ball("Ball", {0, 0}, {10, 0});
    s.run(5);
    b.transform().setPosition({-40, 3, 0});
    s.run(5);
    // The velocity survives the teleport: five more steps of 0.2 lead from -40 to -39. The
    // distance covered before the move does not count.
    EXPECT_NEAR(s.at(b).x, -39, 0.01f);
    EXPECT_NEAR(s.at(b).y, 3, 0.01f);
}

TEST(Physics2DSimulation, AnAngularImpulseSpinsTheBodyAndTurnsItsObject) {
    Physics2DScene s;
    SceneObject& star = s.ball("Star", {0, 0}, {}, 1);
    auto& body = *star.getComponent<Rigidbody2D>();
    // With no drag, the speed holds through the step and the turn can be worked out exactly.
    body.angularDrag = 0;
    // If this larger, off-centre circle counted towards the inertia, the impulse would spin the
    // body far more slowly than expected below.
    s.circle(star, 5, true).offset = {3, 0};  // a trigger area adds no weight
    body.addAngularImpulse(30);
    // A disc of mass 1 and radius 1 has inertia 0.5: 30 / 0.5 rad/s.
    EXPECT_NEAR(body.angularVelocity(), 60 * 180 / 3.14159265f, 1.0f);
    s.run(1);
    const float turned = star.transform().eulerAngles().z;
    // 60 rad/s for 0.02 seconds is 1.2 rad, about 68.75 degrees, so the wrap at 360 does not come
    // into play yet.
    const float expected = std::fmod(60 * 0.02f * 180 / 3.14159265f, 360.0f);
    EXPECT_NEAR(turned, expected, 0.5f);
    // A frozen rotation ignores the spin.
    SceneObject& frozen = s.ball("Frozen", {10, 0}, {}, 1);
    frozen.getComponent<Rigidbody2D>()->freezeRotation = true;
    s.run(1);
    frozen.getComponent<Rigidbody2D>()->addAngularImpulse(30);
    s.run(1);
    EXPECT_FLOAT_EQ(frozen.transform().eulerAngles().z, 0);
}

TEST(Physics2DSimulation, TimeScaleZeroStopsThe2DAndThe3DWorldAlike) {
    Physics2DScene s;
    auto& physics3d = s.world.addService<PhysicsWorld>(s.world);
    SceneObject& flat = s.ball("Flat", {0, 0}, {10, 0});
    SceneObject& solid = s.world.createObject("Solid");
    auto& rb = solid.addComponent<RigidBody>();
    // Leaves the velocity as the only thing that moves the 3D body, as it is for the 2D one.
    rb.useGravity = false;
    solid.addComponent<BoxCollider>();
    rb.setVelocity({10, 0, 0});
    s.run(5);
    const float flatX = s.at(flat).x;
    const float solidX = solid.transform().position().x;
    EXPECT_NEAR(flatX, solidX, 1e-3f);  // the same steps for both
    // Five steps at 10 a second: 5 * 0.02 * 10 = 1.
    EXPECT_NEAR(flatX, 1, 1e-3f);
    s.world.setTimeScale(0);
    s.run(20);
    EXPECT_FLOAT_EQ(s.at(flat).x, flatX);
    EXPECT_FLOAT_EQ(solid.transform().position().x, solidX);
    s.world.setTimeScale(1);
    s.run(5);
    // Both go on from x = 1 with their old speed. The time that passed at scale 0 is not made up
    // for, or they would be further along.
    EXPECT_NEAR(s.at(flat).x, 2, 1e-3f);
    EXPECT_NEAR(solid.transform().position().x, 2, 1e-3f);
    EXPECT_EQ(physics3d.bodyCount(), 1u);
}

TEST(Physics2DSimulation, ShapesOfNoSizeAndValuesThatAreNotFiniteAreRefusedWithoutANaN) {
    Physics2DScene s;
    SceneObject& flat = s.object("Flat", {0, 0});
    s.box(flat, {0, 2});
    SceneObject& dot = s.object("Dot", {5, 0});
    s.circle(dot, 0);
    s.physics.syncTransforms();  // the sizes written after creation
    EXPECT_TRUE(s.world.log().contains(
        "BoxCollider2D on 'Flat': size must be above 0 (was 0 x 2 at scale); it takes no part "
        "in 2D physics"));
    EXPECT_TRUE(s.world.log().contains(
        "CircleCollider2D on 'Dot': radius must be above 0 (was 0); it takes no part in 2D "
        "physics"));
    EXPECT_FALSE(flat.getComponent<BoxCollider2D>()->isInWorld());
    // The circle is wide enough to take in both places, so an empty answer means neither collider
    // joined.
    EXPECT_TRUE(s.physics.overlapCircle({0, 0}, 10).empty());

    SceneObject& b = s.ball("Ball", {0, 0}, {1, 0});
    auto& body = *b.getComponent<Rigidbody2D>();
    // The three bad values are dropped and the earlier velocity of 1 stays in force, which is why
    // the ball is at 3 * 0.02 = 0.06 after the run.
    body.setVelocity({std::nanf(""), 0});
    body.movePosition({INFINITY, 0});
    body.addAngularImpulse(std::nanf(""));
    EXPECT_TRUE(s.world.log().contains("Rigidbody2D on 'Ball': the velocity must be finite"));
    s.run(3);
    EXPECT_TRUE(std::isfinite(s.at(b).x));
    EXPECT_NEAR(s.at(b).x, 0.06f, 1e-3f);

    // Sized later, the box joins.
    flat.getComponent<BoxCollider2D>()->size = {2, 2};
    // No explicit sync is needed, because the step itself takes up the new size.
    s.run(1);
    EXPECT_TRUE(flat.getComponent<BoxCollider2D>()->isInWorld());
}

TEST(Physics2DSimulation, CollidersOnChildObjectsArePartsOfTheBodyAbove) {
    Physics2DScene s;
    SceneObject& cart = s.object("Cart", {0, 0});
    SceneObject& wheel = s.object("Wheel", {4, 0}, 0, &cart.transform());
    s.circle(wheel, 1);  // joins as a static collider first
    EXPECT_EQ(wheel.getComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
    auto& body = cart.addComponent<Rigidbody2D>();
    // Adding a body above an existing collider attaches it at once, without a step in between.
    EXPECT_EQ(wheel.getComponent<CircleCollider2D>()->attachedRigidbody(), &body);
    body.setVelocity({0, 10});
    s.run(10);
    EXPECT_NEAR(s.at(wheel).x, 4, 1e-3f);
    // Ten steps at 10 a second move the cart by 2, and the wheel's own transform follows its
    // parent.
    EXPECT_NEAR(s.at(wheel).y, 2, 1e-3f);
    const auto shapes = s.physics.debugShapes();
    // The wheel was taken over by the body, not added a second time next to its static form.
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(shapes[0].center.x, 4, 1e-3f);
    EXPECT_NEAR(shapes[0].center.y, 2, 1e-3f);
    EXPECT_TRUE(shapes[0].onBody);
    // Without the body the wheel stays behind as a static collider.
    cart.getComponent<Rigidbody2D>()->setEnabled(false);
    // Disabling the body releases the collider just as directly as adding it took it in.
    EXPECT_EQ(wheel.getComponent<CircleCollider2D>()->attachedRigidbody(), nullptr);
    // The wheel is found where the body last carried it, not at its starting place (4, 0).
    EXPECT_EQ(testing_physics2d::names(s.physics.overlapCircle({4, 2}, 0.1f)),
              std::vector<std::string>{"Wheel"});
}

}  // namespace
}  // namespace altar
