#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using testing_physics::PhysicsScene;

// A unit crate with a body, `height` above the ground, frozen the way placed objects are:
// kinematic with a trigger collider.
struct Crate {
    SceneObject& object;
    RigidBody& body;
    BoxCollider& collider;

    Crate(PhysicsScene& s, float height)
        : object(s.object("Crate", {0, height, 0})),
          body(object.addComponent<RigidBody>()),
          collider(s.box(object)) {}

    float height() const { return object.transform().position().y; }
    void freeze(bool frozen) {
        body.setKinematic(frozen);
        collider.setTrigger(frozen);
    }
};

TEST(Simulation, AFrozenCrateHangsAndAReleasedOneFallsAndComesToRest) {
    PhysicsScene s;
    s.ground();
    Crate crate(s, 3);
    crate.freeze(true);
    s.run(50);
    EXPECT_EQ(crate.height(), 3.0f);
    EXPECT_EQ(crate.body.velocity(), Vec3{});

    crate.freeze(false);
    s.run(5);
    EXPECT_LT(crate.height(), 3.0f);
    EXPECT_LT(crate.body.velocity().y, 0.0f);
    s.run(200);
    EXPECT_NEAR(crate.height(), 0.5f, 0.02f);
    EXPECT_NEAR(crate.body.velocity().length(), 0.0f, 0.05f);
    EXPECT_NEAR(crate.object.transform().position().x, 0.0f, 0.01f);
    EXPECT_TRUE(crate.body.isSleeping());

    // Frozen again where it lies and released: it stays, and falls asleep again.
    crate.freeze(true);
    s.run(5);
    crate.freeze(false);
    s.run(150);
    EXPECT_NEAR(crate.height(), 0.5f, 0.02f);
    ASSERT_TRUE(crate.body.isSleeping());
    // Taking the ground away under a sleeping body must not leave it hanging in the air.
    s.world.destroyNow(*s.world.findObject("Ground"));
    s.run(25);
    EXPECT_LT(crate.height(), -0.5f);
}

TEST(Simulation, TimeScaleZeroStopsTheFallAndOneResumesIt) {
    PhysicsScene s;
    Crate crate(s, 10);
    s.run(10);
    const float falling = crate.height();
    EXPECT_LT(falling, 10.0f);
    s.world.setTimeScale(0);
    s.run(30);
    EXPECT_EQ(crate.height(), falling);
    s.world.setTimeScale(1);
    s.run(1);
    EXPECT_LT(crate.height(), falling);
}

TEST(Simulation, FlagsToggledAtRunTimeTakeEffect) {
    PhysicsScene s;
    SceneObject& ground = s.ground();
    Crate crate(s, 2);
    s.run(5);

    // Through the setter: at once, the body stops where it is.
    crate.body.setKinematic(true);
    const float held = crate.height();
    s.run(10);
    EXPECT_EQ(crate.height(), held);

    // Through the field: from the next step.
    crate.body.isKinematic = false;
    crate.body.useGravity = false;
    s.run(10);
    EXPECT_NEAR(crate.height(), held, 1e-4f);
    crate.body.setUseGravity(true);
    s.run(100);
    EXPECT_NEAR(crate.height(), 0.5f, 0.02f);

    // A trigger no longer holds anything up.
    ground.getComponent<Collider>()->setTrigger(true);
    s.run(20);
    EXPECT_LT(crate.height(), 0.0f);
}

TEST(Simulation, KinematicBodiesAndStaticCollidersFollowTheirObjects) {
    PhysicsScene s;
    Crate lift(s, 0);
    lift.body.setKinematic(true);
    SceneObject& wall = s.object("Wall", {5, 0, 0});
    s.box(wall);
    s.run(1);
    lift.object.transform().setPosition({0, 4, 0});
    wall.transform().setPosition({5, 4, 0});
    s.run(1);
    auto down = s.physics.raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->collider, &lift.collider);
    EXPECT_NEAR(down->distance, 5.5f, 1e-4f);
    auto across = s.physics.raycast({0, 4, 0}, {1, 0, 0});  // from inside the lift
    ASSERT_TRUE(across);
    EXPECT_EQ(across->collider->object().name(), "Wall");
    EXPECT_NEAR(across->distance, 4.5f, 1e-4f);

    // A dynamic body moved from logic is teleported, and keeps simulating from there.
    Crate ball(s, 20);
    s.run(1);
    ball.object.transform().setPosition({0, 8, 0});
    s.run(1);
    EXPECT_LT(ball.height(), 8.0f);
    EXPECT_GT(ball.height(), 7.9f);
}

TEST(Simulation, CollidersOnChildrenArePartsOfTheBody) {
    PhysicsScene s;
    s.ground();
    SceneObject& cart = s.object("Cart", {0, 3, 0});
    auto& body = cart.addComponent<RigidBody>();
    SceneObject& left = s.object("Left", {-1, 3, 0}, &cart.transform());
    SceneObject& right = s.object("Right", {1, 3, 0}, &cart.transform());
    s.box(left);
    s.box(right);
    EXPECT_EQ(left.getComponent<Collider>()->attachedBody(), &body);
    s.run(150);
    // Resting on both wheels, level, with the children carried along.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(left.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right.transform().position().x - left.transform().position().x, 2.0f, 1e-3f);

    // Taken off the cart, a wheel stays where it is as a static collider.
    left.transform().setParent(nullptr);
    s.run(1);
    EXPECT_EQ(left.getComponent<Collider>()->attachedBody(), nullptr);
    // The body added after its colliders takes them over; removing it hands them back.
    SceneObject& pole = s.object("Pole", {5, 3, 0});
    s.box(pole);
    auto& poleBody = pole.addComponent<RigidBody>();
    EXPECT_EQ(pole.getComponent<Collider>()->attachedBody(), &poleBody);
    s.world.destroyNow(poleBody);
    EXPECT_EQ(pole.getComponent<Collider>()->attachedBody(), nullptr);
    s.run(20);
    EXPECT_EQ(pole.transform().position().y, 3.0f);
}

TEST(Simulation, ForcesImpulsesAndExplosions) {
    struct Case {
        const char* name;
        ForceMode mode;
        Vec3 push;
        float mass;
        float expectedSpeedAfterOneStep;
    };
    const Case cases[] = {
        {"force", ForceMode::Force, {100, 0, 0}, 2, 100 / 2.0f * 0.02f},
        {"acceleration", ForceMode::Acceleration, {100, 0, 0}, 2, 100 * 0.02f},
        {"impulse", ForceMode::Impulse, {10, 0, 0}, 2, 10 / 2.0f},
        {"velocity change", ForceMode::VelocityChange, {10, 0, 0}, 2, 10},
    };
    for (const Case& c : cases) {
        PhysicsScene s;
        Crate crate(s, 0);
        crate.body.useGravity = false;
        crate.body.setMass(c.mass);
        crate.body.addForce(c.push, c.mode);
        s.run(1);
        EXPECT_NEAR(crate.body.velocity().x, c.expectedSpeedAfterOneStep, 1e-3f) << c.name;
        EXPECT_GT(crate.object.transform().position().x, 0.0f) << c.name;
    }

    PhysicsScene s;
    Crate near(s, 0);
    near.object.transform().setPosition({1, 0, 0});
    Crate far(s, 0);
    far.object.transform().setPosition({4, 0, 0});
    Crate kinematic(s, 0);
    kinematic.object.transform().setPosition({-1, 0, 0});
    kinematic.body.setKinematic(true);
    for (Crate* c : {&near, &far, &kinematic}) {
        c->body.setUseGravity(false);
        c->body.addExplosionForce(10, {0, 0, 0}, 3, 1, ForceMode::Impulse);
    }
    // Pushed away and lifted, by (1 - 1/3) of the full strength; out of reach, nothing.
    const Vec3 v = near.body.velocity();
    EXPECT_NEAR(v.length(), 10 * (2.0f / 3.0f), 1e-3f);
    EXPECT_NEAR(v.x, v.y, 1e-3f);
    EXPECT_EQ(far.body.velocity(), Vec3{});
    EXPECT_EQ(kinematic.body.velocity(), Vec3{});
}

TEST(Simulation, ServiceLeavingFirstDoesNotLeaveCollidersPointingAtIt) {
    auto world = std::make_unique<World>();
    world->log().setConsole(false);
    auto& physics = world->addService<PhysicsWorld>(*world);
    SceneObject& o = world->createObject("Crate");
    o.addComponent<RigidBody>();
    o.addComponent<BoxCollider>();
    world->step(0.02f);
    EXPECT_EQ(physics.bodyCount(), 1u);
    world.reset();  // the scene goes first, then the service; nothing may be left behind
}

}  // namespace
}  // namespace altar

namespace altar {
namespace {

using Names = std::vector<std::string>;

TEST(Simulation, ItemsDroppedOnATurnedCounterAreFoundByItsAreaQuery) {
    PhysicsScene s;
    s.ground();
    SceneObject& counter = s.object("Counter", {0, 0.5f, 0});
    counter.transform().setRotation(Quat::euler(0, 30, 0));
    s.box(counter, {2, 1, 1});
    SceneObject& area = s.object("Area", {0, 1.25f, 0}, &counter.transform());
    auto& areaBox = s.box(area, {2, 0.5f, 1}, true);
    auto drop = [&](const char* name, Vec3 at) {
        SceneObject& item = s.object(name, at);
        item.addComponent<RigidBody>();
        s.box(item, {0.2f, 0.2f, 0.2f});
    };
    const Vec3 along = counter.transform().right();
    drop("Apple", Vec3{0, 2, 0} + along * 0.6f);
    drop("Pear", Vec3{0, 2, 0} - along * 0.6f);
    drop("Stone", {3, 2, 0});
    s.run(100);

    // The counters' search: the area's world box centre, its full size as half-extents and
    // the area's own rotation.
    const Bounds b = areaBox.bounds();
    EXPECT_EQ(testing_physics::names(
                  s.physics.overlapBox(b.center, b.size(), area.transform().rotation())),
              (Names{"Counter", "Area", "Apple", "Pear"}));
    EXPECT_NEAR(s.world.findObject("Apple")->transform().position().y, 1.1f, 0.02f);
}

}  // namespace
}  // namespace altar
