/*
 * Asks the physics world which colliders lie in a box, in a sphere or along a ray, and compares
 * the answers with layouts small enough to work out by hand. Most tests query straight after
 * adding colliders, with no step in between, so a new collider has to be visible at once. Answers
 * are usually turned into object names, which makes order part of the check: registration order
 * for overlaps, distance and then registration order for rays. The later tests cover when moves
 * become visible, how scale changes a shape, and the outlines for debug drawing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/physics_scene.h"

namespace altar {
namespace {

using testing_physics::names;
using testing_physics::PhysicsScene;
using Names = std::vector<std::string>;

// Counters look up what lies in their area with one overlap-box query: the order of the
// result decides which item fills which ingredient.
class OverlapQueries : public ::testing::Test {
  protected:
    // Has to stay the first member: the references below are initialised in declaration order, and
    // each calls into this scene.
    PhysicsScene s;
    SceneObject& b = s.object("B", {0.5f, 0, 0});
    SceneObject& a = s.object("A", {-0.5f, 0, 0});
    SceneObject& pair = s.object("Pair", {0, 0.5f, 0});
    SceneObject& zone = s.object("Zone", {0, -0.5f, 0});
    // Its unit box starts at x = 4.5, well outside the queries around the origin, which reach only
    // to 1.
    SceneObject& far = s.object("Far", {5, 0, 0});

    void SetUp() override {
        // Registered in this order: B, A, Pair (twice), Zone, Far.
        s.box(b, {0.2f, 0.2f, 0.2f});
        s.sphere(a, 0.1f);
        s.box(pair, {0.2f, 0.2f, 0.2f});
        s.sphere(pair, 0.1f);
        s.box(zone, {0.2f, 0.2f, 0.2f}, true);
        s.box(far);
    }
};

TEST_F(OverlapQueries, ListEveryColliderInRegistrationOrderIncludingTriggers) {
    // The second argument is half-extents, so this box runs from -1 to 1 on each axis.
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, {1, 1, 1})),
              (Names{"B", "A", "Pair", "Pair", "Zone"}));
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 1)),
              (Names{"B", "A", "Pair", "Pair", "Zone"}));
    EXPECT_EQ(names(s.physics.overlapBox({0.5f, 0, 0}, {0.1f, 0.1f, 0.1f})), (Names{"B"}));
    EXPECT_TRUE(s.physics.overlapBox({0, 3, 0}, {1, 1, 1}).empty());

    // Both colliders of the object with two are named, each once.
    const auto inPair = s.physics.overlapBox({0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    ASSERT_EQ(inPair.size(), 2u);
    // The names alone could not show this: the same collider listed twice would also read as
    // "Pair", "Pair".
    EXPECT_NE(inPair[0], inPair[1]);
    EXPECT_NE(dynamic_cast<BoxCollider*>(inPair[0]), nullptr);
    EXPECT_NE(dynamic_cast<SphereCollider*>(inPair[1]), nullptr);
}

TEST_F(OverlapQueries, ADisabledColliderDropsOutAndReturnsToItsOldPlace) {
    Collider* first = b.getComponent<Collider>();
    first->setEnabled(false);
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, {1, 1, 1})),
              (Names{"A", "Pair", "Pair", "Zone"}));
    b.setActive(false);
    first->setEnabled(true);
    // The collider's own flag is on again but its object is inactive, and both are needed: A, Pair
    // twice and Zone make four.
    EXPECT_EQ(s.physics.overlapBox({0, 0, 0}, {1, 1, 1}).size(), 4u);
    b.setActive(true);
    // B is back in front, so being switched off must not cost a collider its registration place by
    // appending it again at the end.
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, {1, 1, 1})),
              (Names{"B", "A", "Pair", "Pair", "Zone"}));
}

TEST_F(OverlapQueries, LayerMasksSelectByTheCollidersObject) {
    a.setLayer(3);
    zone.setLayer(5);
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, {1, 1, 1}, Quat::identity(), layerBit(3))),
              (Names{"A"}));
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 1, layerBit(3) | layerBit(5))),
              (Names{"A", "Zone"}));
    // The complement keeps B and Pair, whose layer was never set, so the default layer is neither
    // 3 nor 5.
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 1, ~(layerBit(3) | layerBit(5)))),
              (Names{"B", "Pair", "Pair"}));
    EXPECT_TRUE(s.physics.checkSphere({-0.5f, 0, 0}, 0.05f, layerBit(3)));
    EXPECT_FALSE(s.physics.checkSphere({-0.5f, 0, 0}, 0.05f, layerBit(0)));
    // No mask is given here, so distance alone decides: the sphere reaches down to y = 2, while
    // Pair's box ends at 0.6.
    EXPECT_FALSE(s.physics.checkSphere({0, 3, 0}, 1));
}

TEST(OverlapQuery, ARotatedBoxMissesWhatOnlyItsBoundingBoxWouldCover) {
    PhysicsScene s;
    // A long thin box turned 45 degrees about y: a diagonal strip from (-1, 0, 1) to
    // (1, 0, -1) (turning about y carries +x towards -z).
    const Quat turned = Quat::euler(0, 45, 0);
    // Half the length is the square root of 2, so that after the turn each end lies 1.414 * cos 45
    // = 1 away from the centre on both x and z.
    const Vec3 half{std::sqrt(2.0f), 0.1f, 0.1f};
    // The two balls mirror each other in z and both lie within the turned box's axis-aligned
    // bounds, so a test against those bounds alone would report both.
    s.sphere(s.object("OnDiagonal", {0.7f, 0, -0.7f}), 0.05f);
    s.sphere(s.object("OffDiagonal", {0.7f, 0, 0.7f}), 0.05f);
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, half, turned)), (Names{"OnDiagonal"}));
    // Unturned, the box is only 0.1 deep to each side in z, and both balls are centred 0.7 away.
    EXPECT_EQ(names(s.physics.overlapBox({0, 0, 0}, half)), Names{});

    // The same strip as a turned collider, found by a small query box at its end.
    SceneObject& strip = s.object("Strip", {0, 2, 0});
    strip.transform().setRotation(turned);
    // Colliders take full edge lengths where queries take half-extents, hence the doubling.
    s.box(strip, half * 2);
    EXPECT_EQ(names(s.physics.overlapBox({0.9f, 2, -0.9f}, {0.05f, 0.05f, 0.05f})),
              (Names{"Strip"}));
    EXPECT_TRUE(s.physics.overlapBox({0.9f, 2, 0.9f}, {0.05f, 0.05f, 0.05f}).empty());
    const Bounds bounds = strip.getComponent<Collider>()->bounds();
    // The turned half-length gives 1.414 * cos 45 = 1 and the half-thickness adds 0.1 * sin 45,
    // about 0.071, so the bounds reach about 1.071 along x.
    EXPECT_NEAR(bounds.extents.x, 1.0f + 0.1f / std::sqrt(2.0f), 1e-4f);
}

TEST(Raycast, HitsTheNearestColliderAndHonoursTheMask) {
    PhysicsScene s;
    SceneObject& farBox = s.object("Far", {10, 0, 0});
    s.box(farBox);
    SceneObject& nearBox = s.object("Near", {5, 0, 0});
    s.box(nearBox);
    nearBox.setLayer(2);

    auto hit = s.physics.raycast({0, 0, 0}, {2, 0, 0});  // the direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Near");
    // The near face is at 5 - 0.5 = 4.5. Distance is in world units; counted in lengths of the
    // direction given, which is 2, it would be 2.25.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);

    const auto all = s.physics.raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->object().name(), "Near");
    EXPECT_EQ(all[1].collider->object().name(), "Far");

    hit = s.physics.raycast({0, 0, 0}, {1, 0, 0}, 100, ~layerBit(2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Far");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);

    // Three ways to get no hit: a range ending just before the face at 4.5, a ray pointing away
    // from both boxes, and a direction of zero length.
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {1, 0, 0}, 4.4f));
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {-1, 0, 0}));
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 0, 0}));
    // Starting inside the near box the ray passes out of it and finds the far one.
    hit = s.physics.raycast({5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Far");
}

TEST(Raycast, EqualDistancesComeInRegistrationOrderAndTriggersAreHit) {
    PhysicsScene s;
    // Two boxes whose faces lie in the same plane, both crossed by the ray's path.
    s.box(s.object("Second", {3, 0, 0.3f}), {1, 1, 1}, true);
    s.box(s.object("Third", {3, 0, -0.3f}));
    const auto all = s.physics.raycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].distance, all[1].distance);
    EXPECT_EQ(all[0].collider->object().name(), "Second");
    // The single-hit query has to break the tie the same way, even though the first in order is a
    // trigger and the other is solid.
    EXPECT_EQ(s.physics.raycast({0, 0, 0}, {1, 0, 0})->collider->object().name(), "Second");
}

TEST(Queries, SeeMovesAfterAFrameOrASyncAndNeverADestroyedCollider) {
    PhysicsScene s;
    SceneObject& crate = s.object("Crate", {10, 0, 0});
    s.box(crate);
    // Just added, then placed: seen where it is now.
    crate.transform().setPosition({0, 0, 0});
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 0.1f)), (Names{"Crate"}));
    // Later moves made by logic are picked up by the physics world, not by every query.
    crate.transform().setPosition({10, 0, 0});
    // The crate is already at x = 10, yet the old place still answers: this pins down that a query
    // does not sync moved transforms by itself.
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 0.1f)), (Names{"Crate"}));
    s.physics.syncTransforms();
    EXPECT_TRUE(s.physics.overlapSphere({0, 0, 0}, 0.1f).empty());
    crate.transform().setPosition({0, 0, 0});
    s.world.setTimeScale(0);  // no physics step: the end-of-frame refresh alone
    s.run(1);
    EXPECT_EQ(names(s.physics.overlapSphere({0, 0, 0}, 0.1f)), (Names{"Crate"}));

    // A re-parented collider follows its new parent.
    SceneObject& shelf = s.object("Shelf", {0, 5, 0});
    // With false the local position (0, 0, 0) is kept instead of the world position, so the crate
    // lands on the shelf at (0, 5, 0).
    crate.transform().setParent(&shelf.transform(), false);
    s.physics.syncTransforms();
    EXPECT_EQ(names(s.physics.overlapSphere({0, 5, 0}, 0.1f)), (Names{"Crate"}));

    s.world.destroyNow(crate);
    // No sync or step comes between the destruction and these queries, so the collider must be
    // gone from the physics world at once.
    EXPECT_TRUE(s.physics.overlapSphere({0, 5, 0}, 1).empty());
    EXPECT_FALSE(s.physics.raycast({0, 0, 0}, {0, 1, 0}));
    EXPECT_EQ(s.physics.colliderCount(), 0u);
    s.run(1);
    EXPECT_TRUE(s.physics.debugShapes().empty());
}

TEST(Queries, ColliderMadeBeforeTheServiceJoinsIt) {
    // Built by hand because PhysicsScene adds the service in its constructor, before any object
    // could exist.
    World w;
    w.log().setConsole(false);
    SceneObject& o = w.createObject("Early");
    o.addComponent<SphereCollider>();
    auto& physics = w.addService<PhysicsWorld>(w);
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 0}, 0.1f)), (Names{"Early"}));
}

TEST(ColliderShapes, FollowTheirFieldsAndTheirObjectsScale) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 origin;
        Vec3 direction;
        float distance;
    };
    // These helpers write the fields after addComponent has returned, so the ray also proves that
    // a shape follows later changes to its fields.
    auto capsule = [](SceneObject& o) {
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.5f;
        c.height = 3;  // end to end, caps included
        c.direction = CapsuleCollider::Axis::X;
    };
    auto sphere = [](SceneObject& o) { o.addComponent<SphereCollider>().radius = 0.5f; };
    auto offsetBox = [](SceneObject& o) { o.addComponent<BoxCollider>().center = {1, 0, 0}; };
    struct Shape {
        void (*add)(SceneObject&);
        Case c;
    };
    // Each distance is the gap from the ray's origin to the scaled surface. The capsule is 1.5
    // long to each side of its centre, so its end is hit at 5 - 1.5 = 3.5; doubled along its axis,
    // at 5 - 3 = 2. Its radius takes the larger scale across the axis: 0.5 * 3 = 1.5, and 5 - 1.5
    // = 3.5. The box's centre moves to 2 and its half-size becomes 1, so its face at 3 is 2 away
    // from 5. The plus signs turn the lambdas into plain function pointers.
    const Shape cases[] = {
        {+capsule, {"capsule end", {1, 1, 1}, {-5, 0, 0}, {1, 0, 0}, 3.5f}},
        {+capsule, {"capsule side", {1, 1, 1}, {0, 5, 0}, {0, -1, 0}, 4.5f}},
        {+capsule, {"stretched capsule end", {2, 1, 1}, {-5, 0, 0}, {1, 0, 0}, 2.0f}},
        {+capsule, {"thickened capsule side", {1, 1, 3}, {0, 5, 0}, {0, -1, 0}, 3.5f}},
        {+sphere, {"sphere grows with its largest scale", {1, 3, 1}, {-5, 0, 0}, {1, 0, 0}, 3.5f}},
        {+offsetBox, {"box centre is scaled too", {2, 2, 2}, {5, 0, 0}, {-1, 0, 0}, 2.0f}},
    };
    for (const Shape& shape : cases) {
        PhysicsScene s;
        SceneObject& o = s.object("Shape", {0, 0, 0});
        o.transform().setLocalScale(shape.c.scale);
        shape.add(o);
        auto hit = s.physics.raycast(shape.c.origin, shape.c.direction);
        ASSERT_TRUE(hit) << shape.c.name;
        EXPECT_NEAR(hit->distance, shape.c.distance, 1e-4f) << shape.c.name;
    }
}

TEST(DebugShapes, OutlineEveryColliderInWorldSpace) {
    PhysicsScene s;
    SceneObject& crate = s.object("Crate", {1, 2, 3});
    crate.transform().setLocalScale({2, 2, 2});
    s.box(crate);
    SceneObject& ball = s.object("Ball", {0, 5, 0});
    ball.addComponent<RigidBody>();
    s.sphere(ball, 0.25f, true);
    const auto shapes = s.physics.debugShapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].shape.kind, WorldShape::Kind::Box);
    // Scaled by 2, the unit box reaches 1 to each side of (1, 2, 3). Corner 0 is the lowest on all
    // three axes and corner 6 the highest.
    EXPECT_EQ(shapes[0].corners[0], (Vec3{0, 1, 2}));
    EXPECT_EQ(shapes[0].corners[6], (Vec3{2, 3, 4}));
    EXPECT_FALSE(shapes[0].onBody);
    EXPECT_EQ(shapes[1].shape.center, (Vec3{0, 5, 0}));
    EXPECT_EQ(shapes[1].shape.radius, 0.25f);
    EXPECT_TRUE(shapes[1].isTrigger);
    EXPECT_TRUE(shapes[1].onBody);
}

}  // namespace
}  // namespace altar
