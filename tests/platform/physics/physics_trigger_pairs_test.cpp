// Trigger overlaps of placed, frozen objects (kinematic bodies with trigger colliders) as logic
// moves, freezes and releases them: each row of a table is one change and the calls the step
// after it must bring, in order.
#include <gtest/gtest.h>

#include <functional>

#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using testing_physics::ContactLog;
using testing_physics::PhysicsScene;
using Lines = std::vector<std::string>;

struct FrozenItem {
    PhysicsScene s;
    Lines lines;
    SceneObject& zone = s.object("Zone", {0, 0, 0});
    SceneObject& item = s.object("Item", {10, 0, 0});
    RigidBody* body = nullptr;
    SphereCollider* collider = nullptr;

    FrozenItem() {
        s.box(zone, {2, 2, 2}, true);
        listen(zone);
        body = &item.addComponent<RigidBody>();
        body->useGravity = false;
        body->setKinematic(true);
        collider = &s.sphere(item, 0.25f, true);
        listen(item);
        s.run(5);  // settled: the item's body sleeps from here on
    }
    void listen(SceneObject& o) { o.addComponent<ContactLog>().lines = &lines; }
    void moveTo(float x) { item.transform().setPosition({x, 0, 0}); }
};

TEST(TriggerPairs, AFrozenItemMovedByLogicEntersStaysExitsAndReenters) {
    FrozenItem f;
    struct Row {
        const char* change;
        std::function<void(FrozenItem&)> apply;
        Lines expected;
    };
    const std::vector<Row> rows = {
        {"stays away", [](FrozenItem&) {}, {}},
        {"moves in",
         [](FrozenItem& x) { x.moveTo(0.5f); },
         {"Zone enters Item", "Item enters Zone"}},
        {"stays inside", [](FrozenItem&) {}, {}},
        {"moves within", [](FrozenItem& x) { x.moveTo(-0.5f); }, {}},
        {"moves out", [](FrozenItem& x) { x.moveTo(3); }, {"Zone exits Item", "Item exits Zone"}},
        {"re-enters", [](FrozenItem& x) { x.moveTo(0); }, {"Zone enters Item", "Item enters Zone"}},
        {"is disabled inside",
         [](FrozenItem& x) { x.collider->setEnabled(false); },
         {"Zone exits Item", "Item exits Zone"}},
        {"is enabled inside",
         [](FrozenItem& x) { x.collider->setEnabled(true); },
         {"Zone enters Item", "Item enters Zone"}},
        // Released and frozen again, the pair of the same two colliders simply goes on.
        {"is released inside",
         [](FrozenItem& x) {
             x.body->setKinematic(false);
             x.collider->setTrigger(false);
         },
         {}},
        {"is frozen again inside",
         [](FrozenItem& x) {
             x.body->setKinematic(true);
             x.collider->setTrigger(true);
         },
         {}},
        {"its object is switched off",
         [](FrozenItem& x) { x.item.setActive(false); },
         {"Zone exits Item"}},
        {"its object is switched on",
         [](FrozenItem& x) { x.item.setActive(true); },
         {"Zone enters Item", "Item enters Zone"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.change);
        f.lines.clear();
        row.apply(f);
        f.s.run(1);
        EXPECT_EQ(f.lines, row.expected);
        f.lines.clear();
        f.s.run(3);  // nothing more comes of it later, asleep or not
        EXPECT_EQ(f.lines, Lines{});
    }
    f.s.world.destroyNow(f.item);
    f.s.run(3);
    EXPECT_EQ(f.lines, Lines{});  // destroyed inside: the pair ends without a call
}

// A ball rolling through many frozen items hears of each in turn, although the items
// themselves never move and sleep all the while.
TEST(TriggerPairs, ABallPassingARowOfSleepingFrozenItemsEntersAndExitsEachOnce) {
    PhysicsScene s;
    Lines lines;
    for (int i = 0; i < 5; ++i) {
        SceneObject& item = s.object("Item" + std::to_string(i), {2.0f * i, 0, 0});
        auto& body = item.addComponent<RigidBody>();
        body.setKinematic(true);
        s.sphere(item, 0.4f, true);
    }
    s.run(5);
    SceneObject& ball = s.object("Ball", {-2, 0, 0});
    auto& body = ball.addComponent<RigidBody>();
    body.useGravity = false;
    body.setVelocity({10, 0, 0});
    s.sphere(ball, 0.2f);
    ball.addComponent<ContactLog>().lines = &lines;
    s.run(150);
    Lines expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("Ball enters Item" + std::to_string(i));
        expected.push_back("Ball exits Item" + std::to_string(i));
    }
    EXPECT_EQ(lines, expected);
}

// A kinematic platform left alone sleeps, and so may the crate resting on it; moving the
// platform away must still drop the crate.
TEST(TriggerPairs, ACrateOnAStillKinematicPlatformFallsWhenThePlatformIsMovedAway) {
    PhysicsScene s;
    SceneObject& platform = s.object("Platform", {0, 0, 0});
    platform.addComponent<RigidBody>().setKinematic(true);
    s.box(platform, {4, 1, 4});
    SceneObject& crate = s.object("Crate", {0, 1.0f, 0});
    auto& crateBody = crate.addComponent<RigidBody>();
    s.box(crate, {1, 1, 1});
    s.run(300);
    const float resting = crate.transform().position().y;
    EXPECT_NEAR(resting, 1.0f, 0.05f);
    platform.transform().setPosition({20, 0, 0});
    s.run(30);
    EXPECT_LT(crate.transform().position().y, resting - 0.5f);
    EXPECT_FALSE(crateBody.isSleeping());
}

}  // namespace
}  // namespace altar
