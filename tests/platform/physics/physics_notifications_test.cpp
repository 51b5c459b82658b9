#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using testing_physics::ContactLog;
using testing_physics::PhysicsScene;
using Lines = std::vector<std::string>;

class Notifications : public ::testing::Test {
  protected:
    PhysicsScene s;
    Lines lines;

    ContactLog& listen(SceneObject& o) {
        auto& l = o.addComponent<ContactLog>();
        l.lines = &lines;
        return l;
    }
    // A trigger box of size 2 at the origin.
    SceneObject& zone(const std::string& name = "Zone") {
        SceneObject& z = s.object(name, {0, 0, 0});
        s.box(z, {2, 2, 2}, true);
        return z;
    }
    // A weightless ball rolling along +x from x = -3 at 5 m/s.
    SceneObject& ball(const std::string& name = "Ball") {
        SceneObject& b = s.object(name, {-3, 0, 0});
        auto& body = b.addComponent<RigidBody>();
        body.useGravity = false;
        body.setVelocity({5, 0, 0});
        s.sphere(b, 0.25f);
        return b;
    }
};

TEST_F(Notifications, ABodyPassingThroughATriggerEntersOnceAndExitsOnce) {
    listen(zone());
    SceneObject& b = ball();
    listen(b);
    listen(b).setEnabled(false);  // a disabled listener hears nothing
    float enteredAt = 0;
    float exitedAt = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const std::size_t before = lines.size();
        s.run(1);
        if (lines.size() > before) {
            (enteredAt == 0 ? enteredAt : exitedAt) = b.transform().position().x;
        }
    }
    EXPECT_EQ(lines, (Lines{"Zone enters Ball", "Ball enters Zone", "Zone exits Ball",
                            "Ball exits Zone"}));
    // The ball (radius 0.25) first touches the box (x from -1 to 1) at x = -1.25 and leaves
    // it after x = 1.25; it moves 0.1 per step.
    EXPECT_NEAR(enteredAt, -1.25f, 0.1f);
    EXPECT_NEAR(exitedAt, 1.25f, 0.1f);
}

TEST_F(Notifications, ChildCollidersReportToTheirObjectAndToTheBodysObject) {
    listen(zone());
    SceneObject& cart = s.object("Cart", {-3, 0, 0});
    auto& body = cart.addComponent<RigidBody>();
    body.useGravity = false;
    body.setVelocity({5, 0, 0});
    SceneObject& wheel = s.object("Wheel", {-3, 0, 0}, &cart.transform());
    s.sphere(wheel, 0.25f);
    listen(cart);
    listen(wheel);
    s.run(25);
    EXPECT_EQ(lines, (Lines{"Zone enters Wheel", "Wheel enters Zone", "Cart enters Zone"}));
}

TEST_F(Notifications, PairsStartingTogetherComeInRegistrationOrder) {
    // Static colliders placed overlapping a trigger also pair with it.
    SceneObject& first = s.object("First", {0.5f, 0, 0});
    s.box(first);
    SceneObject& second = s.object("Second", {-0.5f, 0, 0});
    s.sphere(second);
    listen(first);
    listen(second);
    listen(zone());
    s.run(1);
    EXPECT_EQ(lines, (Lines{"First enters Zone", "Zone enters First", "Second enters Zone",
                            "Zone enters Second"}));
}

TEST_F(Notifications, ALandingIsReportedOnceWithItsSpeedToBothSides) {
    SceneObject& ground = s.ground();
    auto& groundLog = listen(ground);
    SceneObject& b = s.object("Ball", {0, 2.5f, 0});
    b.addComponent<RigidBody>();
    s.sphere(b, 0.5f);
    auto& ballLog = listen(b);
    // Falling through a trigger on the way is no collision.
    s.box(s.object("Mist", {0, 1.5f, 0}), {1, 0.5f, 1}, true);
    int landedFrame = 0;
    for (int frame = 1; frame <= 150 && landedFrame == 0; ++frame) {
        s.run(1);
        if (std::find(lines.begin(), lines.end(), "Ball hits Ground") != lines.end()) {
            landedFrame = frame;
        }
    }
    ASSERT_GT(landedFrame, 0);
    // Checked during the landing frame's calls: the records are only valid then.
    const float dropSpeed = std::sqrt(2 * 9.81f * 2.0f);
    EXPECT_NEAR(ballLog.last.relativeSpeed(), dropSpeed, 0.3f);
    EXPECT_NEAR(ballLog.last.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ballLog.last.point.y, 0.0f, 0.05f);
    EXPECT_EQ(ballLog.last.body, nullptr);
    EXPECT_NEAR(groundLog.last.normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(groundLog.last.relativeSpeed(), dropSpeed, 0.3f);
    EXPECT_EQ(groundLog.last.body, b.getComponent<RigidBody>());
    s.run(150);  // resting on the ground adds nothing
    EXPECT_EQ(lines, (Lines{"Ball enters Mist", "Ball exits Mist", "Ground hits Ball",
                            "Ball hits Ground"}));
}

// Destroys whatever enters its object's trigger, at once.
class Trap : public Component, public CollisionListener {
  public:
    void onTriggerEnter(Collider& other) override { world().destroyNow(other.object()); }
};

TEST_F(Notifications, AListenerMayDestroyTheOtherSideAndNoOneHearsOfItAgain) {
    SceneObject& trap = zone("Trap");
    trap.addComponent<Trap>();
    listen(trap);  // after the trap on the same object: the ball is gone by its turn
    listen(ball());
    s.run(60);
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(s.world.findObject("Ball"), nullptr);
    EXPECT_EQ(s.physics.overlapBox({0, 0, 0}, {5, 5, 5}).size(), 1u);
}

TEST_F(Notifications, DisablingEndsAPairWithAnExitDestroyingEndsItSilently) {
    listen(zone());
    SceneObject& still = s.object("Still", {0, 0, 0});
    auto& stillCollider = s.box(still, {0.5f, 0.5f, 0.5f});
    listen(still);
    SceneObject& doomed = s.object("Doomed", {0.5f, 0, 0});
    s.sphere(doomed, 0.25f);
    listen(doomed);
    s.run(1);
    lines.clear();

    stillCollider.setEnabled(false);
    s.run(1);
    EXPECT_EQ(lines, (Lines{"Zone exits Still", "Still exits Zone"}));
    lines.clear();
    stillCollider.setEnabled(true);
    s.run(1);
    EXPECT_EQ(lines, (Lines{"Zone enters Still", "Still enters Zone"}));
    lines.clear();

    s.world.destroyNow(*doomed.getComponent<Collider>());
    s.run(5);
    EXPECT_EQ(lines, Lines{});
    s.world.destroy(still);  // at the end of this frame
    s.run(5);
    EXPECT_EQ(lines, Lines{});
}

}  // namespace
}  // namespace altar
