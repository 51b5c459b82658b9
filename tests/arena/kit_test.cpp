/*
 * Checks small parts shared by characters and the camera: clip playback with its hit event, a
 * bar's clamped fill and a camera that eases toward a target. Each test builds what it needs in a
 * world of its own. Playback and easing are driven by running that world, while Play, SetSize and
 * Setup show their effect within the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "arena/character/character_base.h"
#include "arena/kit/camera_follow.h"
#include "arena/kit/unit_skeleton.h"
#include "arena/kit/world_bar.h"
#include "arena_world.h"
#include "platform/camera/camera.h"

namespace altar {
namespace {

TEST(UnitSkeletonTest, APunchCallsItsHitWithTheRightHandMirroredAndItsEndOnce) {
    testing::ArenaWorld a;
    SceneObject& o = a.world.createObject("Archer");
    o.transform().setPosition({10, 0, 0});
    auto& skeleton = o.addComponent<UnitSkeleton>();
    skeleton.clips = {{"dBareHands_PunchQuick", 6, 10, false, {{3, "HIT"}}}};
    skeleton.parts = {{"HandR", {3, 1, 0}}, {"HandL", {-3, 1, 0}}};
    auto& body = o.addComponent<Character_Base>();
    std::vector<Vec3> hits;
    int ended = 0;
    body.PlayPunchAnimation(
        {-1, 0, 0}, [&](Vec3 hand) { hits.push_back(hand); }, [&] { ++ended; });
    // The hit on frame 3 is due at 0.3 s: not yet at 0.25 s, past at 0.35 s. The six frames end at
    // 0.6 s.
    a.runSeconds(0.25f);  // frames 1 and 2 of 6 at 10 a second
    EXPECT_TRUE(hits.empty());
    a.runSeconds(0.1f);
    // The hand's offset of 3 is mirrored around the body at 10, giving 7.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0], (Vec3{7, 1, 0}));  // facing left: the right hand is on the left
    EXPECT_EQ(ended, 0);
    a.runSeconds(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(hits.size(), 1u);
}

TEST(UnitSkeletonTest, OnlyAForcedPlayStartsTheSameClipOver) {
    testing::ArenaWorld a;
    auto& skeleton = a.world.createObject("S").addComponent<UnitSkeleton>();
    skeleton.clips = {{"dBareHands_Walk", 4, 10, true, {}}};
    skeleton.Play("dBareHands_Walk", {1, 0, 0}, false);
    a.runSeconds(0.2f);
    EXPECT_EQ(skeleton.currentFrame(), 2);
    // An unforced play of the running clip turns the body but keeps frame 2, so a walk can change
    // direction without starting over.
    skeleton.Play("dBareHands_Walk", {0, 1, 0}, false);
    EXPECT_EQ(skeleton.currentFrame(), 2);
    EXPECT_EQ(skeleton.facing(), (Vec3{0, 1, 0}));
    skeleton.Play("dBareHands_Walk", {}, true);
    EXPECT_EQ(skeleton.currentFrame(), 0);
    EXPECT_EQ(skeleton.facing(), (Vec3{0, 1, 0}));  // no direction keeps the facing
}

TEST(WorldBarTest, TheFillStaysBetweenEmptyAndFull) {
    testing::ArenaWorld a;
    SceneObject& owner = a.world.createObject("Owner");
    WorldBar& bar = WorldBar::Create(a.world, owner.transform(), {});
    const std::vector<std::pair<float, float>> cases = {
        {0.5f, 0.5f}, {-1, 0}, {3, 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN compares false with both limits, so comparisons alone might let it through; it has to
    // read as empty.
    for (const auto& [in, out] : cases) {
        bar.SetSize(in);
        EXPECT_EQ(bar.fill(), out) << in;
    }
    bar.Hide();
    EXPECT_FALSE(bar.isShown());
}

TEST(CameraFollowTest, SetUpJumpsThereEasesAfterAndALookAtReplacesBoth) {
    testing::ArenaWorld a;
    SceneObject& cam = a.world.createObject("Camera");
    cam.transform().setPosition({0, 0, -100});
    auto& camera = cam.addComponent<Camera>();
    auto& follow = cam.addComponent<CameraFollow>();
    Vec3 target{50, 20, 0};
    // The target is read through the function, so changing the local below moves the goal. The
    // jump keeps the camera's own z of −100.
    follow.Setup([&] { return target; }, [] { return 60.0f; }, true, true);
    EXPECT_EQ(cam.transform().position(), (Vec3{50, 20, -100}));
    EXPECT_EQ(camera.orthographicSize, 60);
    target = {150, 20, 0};
    a.run(1);
    EXPECT_GT(cam.transform().position().x, 50);
    EXPECT_LT(cam.transform().position().x, 150);
    follow.SetLookAt({0, 0, 0}, 35);
    follow.ShowCinematicBars(150, 0.6f);
    a.runSeconds(3);
    EXPECT_NEAR(cam.transform().position().x, 0, 0.5f);
    EXPECT_NEAR(camera.orthographicSize, 35, 0.5f);
    EXPECT_EQ(follow.cinematicBarSize(), 150);
}

}  // namespace
}  // namespace altar
