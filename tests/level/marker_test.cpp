/*
 * Checks the line and dot that a marker draws from its object down to the first thing below, or to
 * height 0 when there is nothing. Each case builds its own scene with ground and a crate, lets the
 * marker run for two frames, then compares both ends of the line and the dot. Lifting the object
 * afterwards shows that the line is recomputed while the scene runs.
 */
#include <gtest/gtest.h>

#include "level/marker.h"
#include "level/spawn_scene.h"
#include "platform/physics/collider.h"

namespace altar {
namespace {

using testing::SpawnScene;

struct MarkerCase {
    const char* name;
    Vec3 position;
    Vec3 expectedEnd;
};

TEST(Marker, DrawsALineDownToWhatLiesBelowOrToHeightZero) {
    const MarkerCase cases[] = {
        {"above a crate standing on the ground: to the crate", {10, 4, 10}, {10, 1, 10}},
        {"above empty space: to height 0", {30, 2.5f, 30}, {30, 0, 30}},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnScene s;
        s.ground.getComponent<BoxCollider>()->size = {40, 1, 40};  // reaches out to +-20
        // The crate's centre is at height 0.5 and its top at 1, which is the end expected for a
        // preview above it. The other preview, at x and z 30, is beyond both the crate and the
        // ground's edge at 20.
        SceneObject& crate = s.g.world.createObject("Crate");
        crate.transform().setPosition({10, 0.5f, 10});
        crate.addComponent<BoxCollider>();

        SceneObject& preview = s.g.world.createObject("Preview");
        preview.transform().setPosition(c.position);
        Marker& marker = preview.addComponent<Marker>();
        marker.lineMaterial = &s.lineMaterial;
        s.g.run(2);

        LineRenderer* line = marker.line.get();
        ASSERT_NE(line, nullptr);
        // The test adds no LineRenderer, so the marker must have put this one on its own object.
        EXPECT_EQ(line, preview.getComponent<LineRenderer>());
        ASSERT_EQ(line->positionCount(), 2);
        EXPECT_FLOAT_EQ(line->startWidth, 0.01f);
        EXPECT_FLOAT_EQ(line->endWidth, 0.02f);
        EXPECT_EQ(line->sharedMaterial, &s.lineMaterial);
        EXPECT_EQ(line->getPosition(0), c.position);
        const Vec3 end = line->getPosition(1);
        EXPECT_NEAR(end.x, c.expectedEnd.x, 1e-3f);
        EXPECT_NEAR(end.y, c.expectedEnd.y, 1e-3f);
        EXPECT_NEAR(end.z, c.expectedEnd.z, 1e-3f);

        SceneObject* dot = marker.cursor.get();
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->parent(), &preview);
        EXPECT_NEAR(dot->transform().position().y, c.expectedEnd.y, 1e-3f);
        EXPECT_NEAR(dot->transform().lossyScale().x, 0.08f, 1e-5f);
        // A collider on the dot would lie below the preview and could itself become what the line
        // ends on.
        EXPECT_TRUE(dot->getComponents<Collider>().empty());
        EXPECT_EQ(dot->getComponent<MeshRenderer>()->sharedMaterial, &s.lineMaterial);

        // It keeps following its object.
        preview.transform().translate({0, 1, 0});
        s.g.run(1);
        // Only the upper end moves: over the crate it goes from 4 to 5 while the lower end stays
        // at 1.
        EXPECT_NEAR(line->getPosition(0).y, c.position.y + 1, 1e-3f);
        EXPECT_NEAR(line->getPosition(1).y, c.expectedEnd.y, 1e-3f);
    }
}

}  // namespace
}  // namespace altar
