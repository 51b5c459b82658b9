/*
 * Checks the geometry of single world-space shapes with no world or scene around them: whether two
 * overlap, where a ray enters one, and which axis-aligned bounds enclose one. The overlap and ray
 * checks are tables whose rows sit just inside or just outside a limit that can be worked out by
 * hand. Each row carries a name that is printed on failure, so a new case needs only a new row.
 */
#include "platform/physics/world_shape.h"

#include <gtest/gtest.h>

#include <cmath>

namespace altar {
namespace {

const float kRoot2 = std::sqrt(2.0f);

// `half` is half an edge, so the default cube is 2 wide and its faces lie 1 from the centre.
WorldShape cube(Vec3 at, Quat q = Quat::identity(), float half = 1) {
    return WorldShape::box(at, q, {half, half, half});
}

TEST(WorldShape, OverlapTableCoversEveryPairOfKinds) {
    struct Case {
        const char* name;
        WorldShape a;
        WorldShape b;
        bool overlap;
    };
    // Two cubes turned so that their nearest edges cross at right angles: no face axis
    // separates them, only the axis across both edges does.
    const Quat diamondXY = Quat::euler(0, 0, 45);
    // Each cube reaches the square root of 2 towards the other along y, so their edges would meet
    // at a centre distance of 2 * kRoot2, about 2.83. The rows below go 0.05 to either side of
    // that.
    const Quat diamondYZ = Quat::euler(45, 0, 0);
    // The arguments after the rotation are the axis (0 is x), the radius and half the distance
    // between the cap centres, caps not included. This one therefore reaches from x = -2 to 2 and
    // from y = 1.5 to 2.5.
    const WorldShape lying = WorldShape::capsule({0, 2, 0}, Quat::identity(), 0, 0.5f, 1.5f);
    // The limits follow from the nearest points. The box corner (1, 1, 1) is 0.866 from the sphere
    // at 1.5 on each axis, so radius 0.8 misses and 0.9 hits. The crossing capsules have axes 0.9
    // apart with radii adding up to 0.95, while at 1.1 they are clear of each other. Touching
    // counts as overlap.
    const Case cases[] = {
        {"faces touching", cube({0, 0, 0}), cube({2, 0, 0}), true},
        {"faces apart", cube({0, 0, 0}), cube({2.01f, 0, 0}), false},
        {"crossed edges apart", cube({0, 0, 0}, diamondXY),
         cube({0, 2 * kRoot2 + 0.05f, 0}, diamondYZ), false},
        {"crossed edges through", cube({0, 0, 0}, diamondXY),
         cube({0, 2 * kRoot2 - 0.05f, 0}, diamondYZ), true},
        {"sphere off a box corner", cube({0, 0, 0}), WorldShape::sphere({1.5f, 1.5f, 1.5f}, 0.8f),
         false},
        {"sphere on a box corner", cube({0, 0, 0}), WorldShape::sphere({1.5f, 1.5f, 1.5f}, 0.9f),
         true},
        {"sphere inside a box", cube({0, 0, 0}), WorldShape::sphere({0.2f, 0, 0}, 0.1f), true},
        {"capsule sunk into a box", cube({0, 0.51f, 0}), lying, true},
        {"capsule above a box", cube({0, 0.49f, 0}), lying, false},
        {"capsule end past a box", cube({2.51f, 2, 0}, Quat::identity(), 0.5f), lying, false},
        {"capsule end in a box", cube({2.4f, 2, 0}, Quat::identity(), 0.5f), lying, true},
        {"spheres touching", WorldShape::sphere({0, 0, 0}, 1), WorldShape::sphere({0, 2, 0}, 1),
         true},
        {"spheres apart", WorldShape::sphere({0, 0, 0}, 1), WorldShape::sphere({0, 2.01f, 0}, 1),
         false},
        {"sphere by a capsule side", WorldShape::sphere({1, 2.9f, 0}, 0.45f), lying, true},
        {"sphere past a capsule end", WorldShape::sphere({2.95f, 2, 0}, 0.4f), lying, false},
        {"capsules crossing", lying,
         WorldShape::capsule({1, 2.9f, 0}, Quat::identity(), 2, 0.45f, 3), true},
        {"capsules apart", lying, WorldShape::capsule({1, 3.1f, 0}, Quat::identity(), 2, 0.45f, 3),
         false},
    };
    for (const Case& c : cases) {
        // Both argument orders are tried, since the answer must not depend on which kind of shape
        // comes first.
        EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

// A ray hits only where it enters a shape from outside. One that starts inside, points away or
// ends too soon gives no hit.
TEST(WorldShape, RaysReportEntryDistanceAndNormal) {
    struct Case {
        const char* name;
        WorldShape shape;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        bool hit;
        // Read only for rows that expect a hit.
        float distance;
        // Zero means the direction is not compared. The turned box needs this: its ray meets an
        // edge shared by two faces, where either normal would do.
        Vec3 normal;
    };
    const Quat turned = Quat::euler(0, 0, 45);  // a diamond seen along z
    // The caps end at y = 1.5, so the ray coming down from y = 5 travels 3.5.
    const WorldShape upright = WorldShape::capsule({0, 0, 0}, Quat::identity(), 1, 0.5f, 1);
    const Case cases[] = {
        {"box face", cube({5, 0, 0}), {0, 0, 0}, {1, 0, 0}, 100, true, 4, {-1, 0, 0}},
        {"box beyond reach", cube({5, 0, 0}), {0, 0, 0}, {1, 0, 0}, 3.9f, false, 0, {}},
        {"box behind", cube({-5, 0, 0}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"from inside a box", cube({0, 0, 0}), {0, 0, 0}, {1, 0, 0}, 100, false, 0, {}},
        {"turned box vertex",
         cube({0, 5, 0}, turned),
         {0, 0, 0},
         {0, 1, 0},
         100,
         true,
         5 - kRoot2,
         {}},
        {"sphere",
         WorldShape::sphere({0, 0, 3}, 1),
         {0, 0, 0},
         {0, 0, 1},
         100,
         true,
         2,
         {0, 0, -1}},
        {"from inside a sphere",
         WorldShape::sphere({0, 0, 0}, 1),
         {0, 0, 0},
         {0, 0, 1},
         100,
         false,
         0,
         {}},
        {"capsule side", upright, {-3, 0.5f, 0}, {1, 0, 0}, 100, true, 2.5f, {-1, 0, 0}},
        {"capsule cap", upright, {0, 5, 0}, {0, -1, 0}, 100, true, 3.5f, {0, 1, 0}},
        {"past a capsule", upright, {-3, 0, 0.6f}, {1, 0, 0}, 100, false, 0, {}},
    };
    for (const Case& c : cases) {
        auto hit = raycastShape(c.shape, c.origin, c.direction, c.maxDistance);
        // An assertion, not an expectation: a wrong hit state ends the test here instead of
        // comparing a distance that does not exist.
        ASSERT_EQ(hit.has_value(), c.hit) << c.name;
        if (!hit) {
            continue;
        }
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_NEAR(hit->normal.length(), 1.0f, 1e-4f) << c.name;
        // Both vectors have length 1, so a dot product of 1 means the same direction.
        if (c.normal.lengthSquared() > 0) {
            EXPECT_NEAR(dot(hit->normal, c.normal), 1.0f, 1e-4f) << c.name;
        }
    }
}

TEST(WorldShape, BoundsOfTurnedShapesEncloseThem) {
    // With half an edge of 0.5 and a 45 degree turn about y, x and z each reach 0.5 * cos 45 + 0.5
    // * sin 45 = 0.707. The height does not change.
    const Bounds box = cube({1, 2, 3}, Quat::euler(0, 45, 0), 0.5f).bounds();
    EXPECT_NEAR(box.extents.x, kRoot2 / 2, 1e-5f);
    EXPECT_NEAR(box.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(box.extents.z, kRoot2 / 2, 1e-5f);
    EXPECT_EQ(box.center, (Vec3{1, 2, 3}));

    // A capsule along local z, turned to lie along world x.
    const Bounds capsule =
        WorldShape::capsule({0, 0, 0}, Quat::euler(0, 90, 0), 2, 0.5f, 1).bounds();
    // Half the segment plus one cap: 1 + 0.5. Across its axis the capsule reaches just its radius.
    EXPECT_NEAR(capsule.extents.x, 1.5f, 1e-5f);
    EXPECT_NEAR(capsule.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(capsule.extents.z, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace altar
