/*
 * Checks how a rig service places a real camera from the virtual cameras in a small world. Each
 * test sets up virtual cameras, steps the world by hand with a chosen time step, and then reads
 * the rig's state and the real camera's position. The fixture owns the world, the rig and one main
 * camera, so nothing is shared between tests. Changes show up only after a step, which is why a
 * step comes before each check.
 */
#include "platform/camera/camera_rig.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// Moves its object during the late updates, as a follow script would.
class LateMover : public Component {
  public:
    // Moved per frame and not per second, so positions can be counted in steps whatever the time
    // step is.
    Vec3 step{1, 0, 0};
    void onLateUpdate() override { transform().translate(step); }
};

class CameraRigTest : public ::testing::Test {
  protected:
    CameraRigTest() : rig(world.addService<CameraRig>(world)) {
        world.log().setConsole(false);
        camera = &world.createObject("Main Camera").addComponent<Camera>();
    }
    // The object is placed before the component is added. With the default priority, cameras tie
    // and activation order decides.
    VirtualCamera& vcam(const char* name, Vec3 at, int priority = 10) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        auto& v = o.addComponent<VirtualCamera>();
        v.priority = priority;
        return v;
    }
    Vec3 cameraAt() const { return camera->transform().position(); }

    // Must stay declared before rig: members initialise in declaration order, and rig is bound
    // from a call on world.
    World world;
    CameraRig& rig;
    Camera* camera = nullptr;
};

TEST_F(CameraRigTest, CutsToTheFirstVirtualCameraThenBlendsToTheNext) {
    rig.setBlendSeconds(1);
    VirtualCamera& a = vcam("A", {0, 0, 0});
    a.fieldOfView = 40;
    // The first virtual camera is taken over at once: a quarter of the blend time is enough to
    // match it exactly.
    world.step(0.25f);
    EXPECT_EQ(rig.liveCamera(), &a);
    EXPECT_EQ(cameraAt(), Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);

    a.object().setActive(false);
    VirtualCamera& b = vcam("B", {10, 0, 0});
    b.fieldOfView = 80;
    world.step(0.25f);
    EXPECT_EQ(rig.liveCamera(), &b);
    EXPECT_TRUE(rig.isBlending());
    // Only strict bounds are checked, so the shape of the blend curve stays free as long as it
    // moves forward.
    const float first = cameraAt().x;
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10);
    world.step(0.25f);
    EXPECT_GT(cameraAt().x, first);
    EXPECT_LT(cameraAt().x, 10);
    // Steps three and four complete 4 x 0.25 = 1 second, the whole blend, and the camera must then
    // sit exactly on B.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_FALSE(rig.isBlending());
    EXPECT_EQ(cameraAt(), Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
}

TEST_F(CameraRigTest, BlendHoldsWhileTheGameIsPaused) {
    rig.setBlendSeconds(1);
    VirtualCamera& a = vcam("A", {0, 0, 0});
    world.step(0.1f);
    a.object().setActive(false);
    vcam("B", {0, 10, 0});
    world.step(0.25f);
    world.step(0.25f);
    const Vec3 mid = cameraAt();
    world.setTimeScale(0);
    // Half the blend is done here. If paused steps counted, these two would finish it and move the
    // camera off mid.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_EQ(cameraAt(), mid);
    world.setTimeScale(1);
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_EQ(cameraAt(), Vec3(0, 10, 0));
}

TEST_F(CameraRigTest, HighestPriorityWinsAndAmongEqualsTheLastActivated) {
    // With no blend time a switch is a cut, so one step is enough to read the final position.
    rig.setBlendSeconds(0);
    VirtualCamera& low = vcam("Low", {1, 0, 0}, 5);
    VirtualCamera& high = vcam("High", {2, 0, 0}, 20);
    world.step(0.1f);
    EXPECT_EQ(rig.liveCamera(), &high);

    // A row of equal cameras switched like a stage container: the one switched on last wins,
    // also when it was created first.
    high.object().setActive(false);
    low.object().setActive(false);
    VirtualCamera& first = vcam("Stage1", {5, 0, 0});
    VirtualCamera& second = vcam("Stage2", {6, 0, 0});
    world.step(0.1f);
    EXPECT_EQ(rig.liveCamera(), &second);
    // No step runs between these two calls, so the reactivation must count although no frame saw
    // the object inactive.
    first.object().setActive(false);
    first.object().setActive(true);
    world.step(0.1f);
    EXPECT_EQ(rig.liveCamera(), &first);
    EXPECT_EQ(cameraAt(), Vec3(5, 0, 0));
}

TEST_F(CameraRigTest, RaisesCameraUpdatedOncePerFrameAfterPlacingTheCamera) {
    rig.setBlendSeconds(0);
    VirtualCamera& v = vcam("Follow", {0, 0, 0});
    v.object().addComponent<LateMover>();
    std::vector<float> seen;
    rig.onCameraUpdated.add([&](CameraRig* sender, const CameraUpdatedEventArgs& e) {
        EXPECT_EQ(sender, &rig);
        EXPECT_EQ(e.camera, camera);
        seen.push_back(e.camera->transform().position().x);
    });
    // The follow object starts at x = 0 and moves 1 per late update. Placing the camera before the
    // late updates would give 0, 1, 2 instead.
    world.step(0.1f);
    world.step(0.1f);
    world.step(0.1f);
    // One notification a frame, each seeing the placement after that frame's late updates.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3}));
}

TEST_F(CameraRigTest, ShakeFadesOutOnScaledTimeAndLeavesNoDrift) {
    camera->transform().setPosition({3, 4, -10});  // no virtual camera: the rig only shakes
    world.step(0.1f);
    rig.shake(0.5f, 0.2f);
    world.step(0.05f);
    const Vec3 offset = cameraAt() - Vec3{3, 4, -10};
    EXPECT_GT(offset.length(), 0);
    EXPECT_LE(offset.length(), 0.5f);
    EXPECT_NEAR(offset.z, 0, 1e-5f);  // across the view, not along it

    world.setTimeScale(0);
    const Vec3 held = cameraAt();
    world.step(0.25f);
    EXPECT_TRUE(rig.isShaking());
    EXPECT_EQ(cameraAt(), held);  // paused: held, not jittering
    world.setTimeScale(1);
    // With the earlier 0.05 this makes 0.25 seconds of scaled time, past the 0.2 given to shake.
    // The paused step adds nothing.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_FALSE(rig.isShaking());
    world.step(0.1f);
    EXPECT_EQ(cameraAt(), Vec3(3, 4, -10));
}

TEST_F(CameraRigTest, DrivesAnExplicitCameraOverTheActiveOne) {
    auto& other = world.createObject("Other").addComponent<Camera>();
    other.depth = -5;
    // From here the rig writes to this camera whatever its depth, and the main camera stays at the
    // origin.
    rig.setCamera(&other);
    rig.setBlendSeconds(0);
    vcam("V", {7, 0, 0});
    world.step(0.1f);
    EXPECT_EQ(other.transform().position(), Vec3(7, 0, 0));
    EXPECT_EQ(cameraAt(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace altar
