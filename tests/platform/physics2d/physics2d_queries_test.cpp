/*
 * Checks the questions that can be put to the 2D world: rays, circle and box overlaps, and the
 * outlines for debug drawing. Results are turned into object names, so one comparison covers both
 * what was found and in which order. Distances are chosen just inside or just outside an edge.
 * Refused input must give an empty result and a log line that names the reason. Overlap queries
 * answer from the last synced positions, so a moved object is found at its old place until a sync
 * or a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/log/log.h"
#include "platform/physics2d/physics2d_scene.h"

namespace altar {
namespace {

using testing_physics2d::names;
using testing_physics2d::Physics2DScene;
using Names = std::vector<std::string>;

// Stands in for the distance when a call has to give a mask, which comes after it.
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Posts along the x axis: A at 10, B and C both at 20 (same distance), D at 30 on layer 3.
class Rays2D : public ::testing::Test {
  protected:
    Physics2DScene s;
    void SetUp() override {
        // The boxes are 2 wide, so a ray along the axis enters A, B and D at x = 9, 19 and 29. The
        // circle C is entered at 19 as well, which makes the tie, and being a trigger it shows
        // that rays hit triggers too.
        s.box(s.object("A", {10, 0}), {2, 2});
        s.box(s.object("B", {20, 0}), {2, 2});
        s.circle(s.object("C", {20, 0}), 1, true);
        s.box(s.object("D", {30, 0}, 3), {2, 2});
    }
    Names hitNames(const std::vector<RaycastHit2D>& hits) {
        Names out;
        for (const auto& h : hits) {
            out.push_back(h.collider->object().name());
        }
        return out;
    }
};

TEST_F(Rays2D, HitsComeNearestFirstWithTiesInRegistrationOrder) {
    const auto hits = s.physics.raycastAll({0, 0}, {1, 0});
    EXPECT_EQ(hitNames(hits), (Names{"A", "B", "C", "D"}));
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 9, 1e-3f);
    EXPECT_NEAR(hits[0].point.x, 9, 1e-3f);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4f);
    EXPECT_NEAR(hits[3].distance, 29, 1e-3f);
    // From x = 15 both B and C are 4 away, and the single hit goes to B, which was registered
    // first.
    const auto first = s.physics.raycast({15, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->object().name(), "B");
}

TEST_F(Rays2D, LengthAndMaskLimitWhatIsHit) {
    // 19.5 lies beyond the near sides of B and C at 19 but short of D at 29. The length of 5 below
    // ends before A at 9.
    EXPECT_EQ(hitNames(s.physics.raycastAll({0, 0}, {1, 0}, 19.5f)), (Names{"A", "B", "C"}));
    EXPECT_EQ(hitNames(s.physics.raycastAll({0, 0}, {1, 0}, 5)), Names{});
    EXPECT_EQ(hitNames(s.physics.raycastAll({0, 0}, {1, 0}, kNoLimit, layerBit(3))), (Names{"D"}));
    // "Everything but layer 3", said with the mapped layers.
    const LayerMask allBut3 = s.physics.mappedLayers() & ~layerBit(3);
    EXPECT_EQ(hitNames(s.physics.raycastAll({0, 0}, {1, 0}, kNoLimit, allBut3)),
              (Names{"A", "B", "C"}));
    // A ray without a limit reaches past everything, here from far away.
    EXPECT_EQ(hitNames(s.physics.raycastAll({-5000, 0}, {1, 0})), (Names{"A", "B", "C", "D"}));
}

TEST_F(Rays2D, ARayStartingInsideAColliderDoesNotHitIt) {
    // A shooter's ray from the middle of its own body.
    SceneObject& shooter = s.ball("Shooter", {10, 0}, {}, 2);
    (void)shooter;
    const auto hits = s.physics.raycastAll({10, 0}, {1, 0});
    EXPECT_EQ(hitNames(hits), (Names{"B", "C", "D"}));  // neither A nor the shooter
    // This start is inside B and C, so both are left out. The shooter comes before A because its
    // edge is at x = 12 and A's face at 11.
    EXPECT_EQ(hitNames(s.physics.raycastAll({20, 0}, {-1, 0})), (Names{"Shooter", "A"}));
}

struct BadRay {
    const char* what;
    Vec2 origin;
    Vec2 direction;
    float distance;
    LayerMask mask;
    // The text that follows "PhysicsWorld2D.raycast" in the log, from the colon on.
    const char* line;
};

class RefusedRays : public ::testing::TestWithParam<BadRay> {};

TEST_P(RefusedRays, LogTheReasonAndHitNothing) {
    Physics2DScene s;
    // The wall stands in the path of the rays that go along x, so an empty result comes from the
    // refusal and not from an empty scene. It also maps layer 2, which is why the last case
    // complains about 5 and 7 only.
    s.box(s.object("Wall", {5, 0}, 2), {2, 2});
    const BadRay r = GetParam();
    EXPECT_FALSE(s.physics.raycast(r.origin, r.direction, r.distance, r.mask)) << r.what;
    EXPECT_TRUE(s.physics.raycastAll(r.origin, r.direction, r.distance, r.mask).empty());
    EXPECT_TRUE(s.world.log().contains(std::string("PhysicsWorld2D.raycast") + r.line)) << r.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRays,
    ::testing::Values(
        BadRay{"zero direction", {0, 0}, {0, 0}, 10, kAllLayers, ": the direction has zero length"},
        BadRay{"zero length",
               {0, 0},
               {1, 0},
               0,
               kAllLayers,
               ": the distance must be above 0 (was 0.000000)"},
        BadRay{"negative length",
               {0, 0},
               {1, 0},
               -3,
               kAllLayers,
               ": the distance must be above 0 (was -3.000000)"},
        BadRay{"NaN origin",
               {std::nanf(""), 0},
               {1, 0},
               10,
               kAllLayers,
               ": the origin and direction must be finite"},
        BadRay{"unmapped layers",
               {0, 0},
               {1, 0},
               10,
               layerBit(2) | layerBit(5) | layerBit(7),
               ": the layer mask names layers the 2D world does not map: 5, 7"}));

TEST(Overlaps2D, AreExactForTurnedBoxesAndCirclesAndTouchingCounts) {
    Physics2DScene s;
    SceneObject& diamond = s.object("Diamond", {0, 0});
    diamond.transform().setRotation(Quat::euler(0, 0, 45));
    s.box(diamond, {2, 2});  // corners at distance 1.414 along the axes
    s.circle(s.object("Ring", {10, 0}), 2);
    s.box(s.object("Block", {20, 0}), {2, 2});

    EXPECT_EQ(names(s.physics.overlapCircle({1.3f, 0}, 0.05f)), (Names{"Diamond"}));
    // The diamond's edge runs along x + y = 1.414. This point has a sum of 1.8 and lies about 0.27
    // outside it, more than the query's radius.
    EXPECT_EQ(names(s.physics.overlapCircle({0.9f, 0.9f}, 0.05f)), Names{});   // in its AABB only
    // The query box begins at x = 12, exactly where the ring ends. Moving it by 0.01 loses the
    // contact.
    EXPECT_EQ(names(s.physics.overlapBox({13, 0}, {2, 2})), (Names{"Ring"}));  // touching
    EXPECT_EQ(names(s.physics.overlapBox({13.01f, 0}, {2, 2})), Names{});
    // Circles count as filled: a box wholly inside, far from the outline, still overlaps.
    EXPECT_EQ(names(s.physics.overlapBox({10, 0}, {0.1f, 0.1f})), (Names{"Ring"}));  // inside
    EXPECT_EQ(names(s.physics.overlapBox({15, 0}, {30, 2})), (Names{"Diamond", "Ring", "Block"}));
    // A box turned 45 degrees reaches 1.414 along x.
    EXPECT_EQ(names(s.physics.overlapBox({17.7f, 0}, {2, 2}, 45)), (Names{"Block"}));
    // Unturned, the box ends at x = 18.7, short of the block's face at 19. Turned, its corner gets
    // to 19.11.
    EXPECT_EQ(names(s.physics.overlapBox({17.7f, 0}, {2, 2}, 0)), Names{});

    // A width of 0 is refused, although the box's centre is in the middle of the diamond.
    EXPECT_TRUE(s.physics.overlapBox({0, 0}, {0, 1}).empty());
    EXPECT_TRUE(s.world.log().contains(
        "PhysicsWorld2D.overlapBox: the size must be above 0 and every value finite"));
}

TEST(Overlaps2D, QueriesSeeObjectsMovedByLogicAfterTheFrameOrASync) {
    Physics2DScene s;
    SceneObject& post = s.object("Post", {0, 0});
    s.box(post, {2, 2});
    post.transform().setPosition({50, 0, 0});
    // Writing a transform does not reach the physics world by itself, so the query still sees the
    // old place.
    EXPECT_EQ(names(s.physics.overlapCircle({0, 0}, 0.5f)), (Names{"Post"}));  // not yet
    s.physics.syncTransforms();
    EXPECT_EQ(names(s.physics.overlapCircle({50, 0}, 0.5f)), (Names{"Post"}));
    post.transform().setPosition({-50, 0, 0});
    // Far less than the 0.02 seconds of a step, yet the frame brings the moved transform across.
    s.world.step(0.001f);  // a frame without a physics step
    EXPECT_EQ(names(s.physics.overlapCircle({-50, 0}, 0.5f)), (Names{"Post"}));
}

TEST(DebugShapes2D, OutlineEveryColliderInRegistrationOrder) {
    Physics2DScene s;
    SceneObject& crate = s.object("Crate", {4, 2});
    crate.transform().setRotation(Quat::euler(0, 0, 90));
    crate.transform().setLocalScale({2, 1, 1});
    s.box(crate, {1, 3}).offset = {0.5f, 0};
    SceneObject& zone = s.object("Zone", {-3, 0});
    s.circle(zone, 1.5f, true);
    const auto shapes = s.physics.debugShapes();
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_EQ(shapes[0].kind, DebugShape2D::Kind::Box);
    // The local width 1 is doubled by the scale. The angle is given separately, so the size stays
    // in the box's own axes: 2 x 3, not 3 x 2.
    EXPECT_NEAR(shapes[0].size.x, 2, 1e-4f);
    EXPECT_NEAR(shapes[0].size.y, 3, 1e-4f);
    EXPECT_NEAR(shapes[0].angle, 90, 1e-3f);
    // The offset is scaled (to 1 along the local x) and turned (to the world's y).
    EXPECT_NEAR(shapes[0].center.x, 4, 1e-3f);
    // The offset of 0.5 becomes 1 by the scale and points along y after the 90 degree turn: 2 + 1
    // = 3.
    EXPECT_NEAR(shapes[0].center.y, 3, 1e-3f);
    EXPECT_FALSE(shapes[0].isTrigger);
    EXPECT_EQ(shapes[1].kind, DebugShape2D::Kind::Circle);
    EXPECT_NEAR(shapes[1].radius, 1.5f, 1e-4f);
    EXPECT_TRUE(shapes[1].isTrigger);
    // No Rigidbody2D is on the zone or above it.
    EXPECT_FALSE(shapes[1].onBody);
}

}  // namespace
}  // namespace altar
