/*
 * Checks which listeners are told about trigger and collision contacts, in what order and with
 * what data, and which pairs of layers can meet at all. Listeners append a line per call to one
 * shared list, so comparing that list checks the calls and their order across objects together.
 * Scenes are stepped by hand at 0.02 seconds, which turns the speeds into simple distances: 50 a
 * second is 1 a step. The last test covers the limit on mapped layers, where a refusal shows as a
 * log message.
 */
#include <gtest/gtest.h>

#include "platform/physics2d/physics2d_scene.h"

namespace altar {
namespace {

using testing_physics2d::ContactLog2D;
using testing_physics2d::Physics2DScene;
using Lines = std::vector<std::string>;

class Notifications2D : public ::testing::Test {
  protected:
    Physics2DScene s;
    // Shared by the listeners of a test, so it keeps the order of calls between objects and not
    // just within one.
    Lines lines;

    // Each call adds one more listener, even to an object that has one already. The returned
    // reference lets a test disable it or read its last collision.
    ContactLog2D& listen(SceneObject& o) {
        auto& l = o.addComponent<ContactLog2D>();
        l.lines = &lines;
        return l;
    }
};

TEST_F(Notifications2D, ABodyCrossingATriggerEntersAndExitsOnBothSidesLowerNumberFirst) {
    SceneObject& zone = s.object("Zone", {0, 0});
    s.box(zone, {4, 4}, true);
    listen(zone);
    SceneObject& ball = s.ball("Ball", {-10, 0}, {50, 0}, 1);
    listen(ball);
    listen(ball).setEnabled(false);  // a disabled listener hears nothing
    float enteredAt = 0;
    // Stepping one at a time catches the ball's position right after the first call. Thirty steps
    // take it from x = -10 to 20, well beyond x = 3 where it leaves the box, so the exit falls
    // within the run.
    for (int step = 0; step < 30; ++step) {
        const std::size_t before = lines.size();
        s.run(1);
        if (before == 0 && !lines.empty()) {
            enteredAt = s.at(ball).x;
        }
    }
    EXPECT_EQ(lines, (Lines{"Zone enters Ball", "Ball enters Zone", "Zone exits Ball",
                            "Ball exits Zone"}));
    // The ball (radius 1) meets the box (x from -2) at x = -3; it moves 1 a step, and the
    // overlap is noticed at the start of the next step.
    EXPECT_GE(enteredAt, -3.0f);
    EXPECT_LE(enteredAt, -1.9f);
}

TEST_F(Notifications2D, EntersOfOneStepComeInRegistrationOrderOfTheirPairs) {
    // Three triggers made in the order A, B, C, one ball inside all of them after a step.
    for (const char* name : {"A", "B", "C"}) {
        SceneObject& t = s.object(name, {0, 0});
        s.circle(t, 3, true);
        listen(t);
    }
    // The ball starts 20 away while the radii add up to 4, so the first step must report nothing.
    // Moving it then makes all three pairs begin in the same step, which leaves registration as
    // the only thing to order them.
    SceneObject& ball = s.ball("Ball", {0, 20}, {}, 1);
    listen(ball);
    s.run(1);
    ASSERT_TRUE(lines.empty());
    ball.transform().setPosition({0, 0, 0});
    s.run(1);
    EXPECT_EQ(lines, (Lines{"A enters Ball", "Ball enters A", "B enters Ball", "Ball enters B",
                            "C enters Ball", "Ball enters C"}));
}

TEST_F(Notifications2D, CollisionEnterReachesBothSidesOnceWithNormalsAndRelativeVelocity) {
    SceneObject& wall = s.object("Wall", {10, 0});
    s.box(wall, {2, 20});
    auto& wallLog = listen(wall);
    SceneObject& ball = s.ball("Ball", {0, 0}, {100, 0}, 1);
    auto& ballLog = listen(ball);
    // The ball covers 2 a step and meets the wall's face at x = 9 when its centre is at 8, after
    // about four steps. The remaining steps must not repeat the enter.
    s.run(20);
    EXPECT_EQ(lines, (Lines{"Wall hits Ball", "Ball hits Wall"}));
    EXPECT_NEAR(ballLog.last.normal.x, -1, 1e-3f);  // from the wall towards the ball
    EXPECT_NEAR(wallLog.last.normal.x, 1, 1e-3f);
    // Each side gets its own velocity minus the other's, as it was before the hit slowed the ball.
    // The two values therefore differ only in sign.
    EXPECT_NEAR(ballLog.last.relativeVelocity.x, 100, 1e-2f);
    EXPECT_NEAR(wallLog.last.relativeVelocity.x, -100, 1e-2f);
    EXPECT_EQ(ballLog.last.body, nullptr);  // a static wall
    // `body` is the one on the other side of the contact, not the listener's own.
    EXPECT_EQ(wallLog.last.body, ball.getComponent<Rigidbody2D>());
    EXPECT_NEAR(ballLog.last.point.x, 9, 0.1f);
}

TEST_F(Notifications2D, ListenersOnTheBodyObjectHearTheirChildColliders) {
    SceneObject& player = s.object("Player", {0, 0});
    player.addComponent<Rigidbody2D>().setVelocity({40, 0});
    SceneObject& feet = s.object("Feet", {0, 0}, 0, &player.transform());
    // The collider is on the child and the body on the parent. One contact is thus heard twice,
    // first by the collider's object and then by the body's.
    s.circle(feet, 1);
    listen(feet);
    listen(player);
    SceneObject& key = s.object("Key", {6, 0});
    s.circle(key, 1, true);
    // At 0.8 a step the circles overlap from x = 4. Ten steps end at x = 8, just as they part, so
    // the run stops before an exit is reported.
    s.run(10);
    EXPECT_EQ(lines, (Lines{"Feet enters Key", "Player enters Key"}));
}

TEST_F(Notifications2D, DisablingEndsTheTriggerPairWithAnExitDestroyingWithout) {
    SceneObject& zone = s.object("Zone", {0, 0});
    s.box(zone, {10, 10}, true);
    listen(zone);
    SceneObject& a = s.ball("A", {0, 0}, {}, 1);
    SceneObject& b = s.ball("B", {2, 0}, {}, 1);
    s.run(1);
    EXPECT_EQ(lines, (Lines{"Zone enters A", "Zone enters B"}));
    // Cleared so that the list below holds only what comes from ending the pairs.
    lines.clear();
    a.setActive(false);
    s.world.destroy(b);
    s.run(2);
    EXPECT_EQ(lines, (Lines{"Zone exits A"}));
}

// Destroys the other object in its first call: the other side must not hear of it.
class Pickup : public Component, public CollisionListener2D {
  public:
    int calls = 0;
    void onTriggerEnter2D(Collider2D& other) override {
        ++calls;
        // Destroys at once, while the contact is still being reported, so the remaining listeners
        // of this pair have to be skipped.
        world().destroyNow(other.object());
    }
};

TEST_F(Notifications2D, AListenerMayDestroyTheOtherObjectDuringItsCall) {
    SceneObject& coin = s.object("Coin", {0, 0});
    s.circle(coin, 1, true);
    auto& pickup = coin.addComponent<Pickup>();
    SceneObject& player = s.ball("Player", {0, 0}, {}, 1);
    listen(player);
    s.run(3);
    EXPECT_EQ(pickup.calls, 1);
    EXPECT_TRUE(lines.empty());
    // The player had the only body. The coin is a collider without one and is not counted.
    EXPECT_EQ(s.physics.bodyCount(), 0u);
}

// Layers 8 and 9 ignore each other; 8 and 10 collide.
struct LayerCase {
    int moving;
    int standing;
    bool meet;
};

class LayerFiltering : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerFiltering, TheMatrixDecidesBothWays) {
    Physics2DScene s;
    Lines lines;
    // Set once, for (8, 9) only. The cases run both (8, 9) and (9, 8), so the setting has to hold
    // whichever of the two layers moves.
    s.physics.setLayerCollision(8, 9, false);
    const LayerCase c = GetParam();
    // A solid wall first, then a trigger 90 further on. The ball starts 10 before it each time,
    // and 30 steps of 1 would carry it 20 beyond if nothing stopped it.
    for (const bool trigger : {false, true}) {
        lines.clear();
        SceneObject& wall = s.object("Wall", {trigger ? 100.0f : 10.0f, 0}, c.standing);
        s.box(wall, {2, 20}, trigger);
        wall.addComponent<ContactLog2D>().lines = &lines;
        SceneObject& ball = s.ball("Ball", {trigger ? 90.0f : 0.0f, 0}, {50, 0}, 1, c.moving);
        s.run(30);
        EXPECT_EQ(!lines.empty(), c.meet) << "trigger " << trigger;
        // Passing through, the ball ends beyond the wall; stopped, before it.
        EXPECT_EQ(s.at(ball).x > s.at(wall).x, !c.meet || trigger) << "trigger " << trigger;
        // Both go at once, so the second round starts without anything left from the first.
        s.world.destroyNow(wall);
        s.world.destroyNow(ball);
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerFiltering,
                         ::testing::Values(LayerCase{8, 9, false}, LayerCase{9, 8, false},
                                           LayerCase{8, 10, true}, LayerCase{10, 8, true},
                                           LayerCase{9, 9, true}));

TEST(Physics2DLayers, AtMost16LayersAreMappedAndUnmappableOnesAreRefused) {
    Physics2DScene s;
    for (int layer = 0; layer < 16; ++layer) {
        EXPECT_TRUE(s.physics.mapLayer(layer));
    }
    // Bits 0 to 15, one for each mapped layer.
    EXPECT_EQ(s.physics.mappedLayers(), 0xFFFFu);
    // Layer 20 is a valid number that finds no place left, while 40 below is outside the range.
    // The two refusals have different messages.
    EXPECT_FALSE(s.physics.mapLayer(20));
    EXPECT_TRUE(s.world.log().contains(
        "PhysicsWorld2D: layer 20 cannot be mapped: 16 layers are mapped already"));
    EXPECT_FALSE(s.physics.mapLayer(40));
    EXPECT_TRUE(s.world.log().contains("PhysicsWorld2D: layer 40 is not a layer (0 to 31)"));
    SceneObject& stray = s.object("Stray", {0, 0}, 25);
    s.circle(stray, 1);
    // The object and its component stay, and only the collider is kept out of the 2D world.
    EXPECT_FALSE(stray.getComponent<CircleCollider2D>()->isInWorld());
    EXPECT_TRUE(s.world.log().contains(
        "CircleCollider2D on 'Stray': layer 25 cannot be mapped (the 2D world maps at most 16 "
        "layers); it takes no part in 2D physics"));
}

}  // namespace
}  // namespace altar
