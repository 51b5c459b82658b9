/*
 * Checks the conversions between world and screen space, the picking of points on a plane, and the
 * choice of the main camera. The fixture fixes the screen at 200 x 100 through the camera system,
 * and the expected pixel values follow from that size. Cameras made in a test stay in its world
 * until switched off, so several can compete by depth. Conversions are checked against hand-worked
 * numbers first and then against their own inverse.
 */
#include "platform/camera/camera.h"

#include <gtest/gtest.h>

#include "platform/camera/camera_system.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
  protected:
    CameraTest() {
        world.log().setConsole(false);
        // An aspect of 2: the visible half width is twice the half height, which the numbers in
        // the tests rely on.
        world.addService<CameraSystem>(world).setScreenSize({200, 100});
    }
    Camera& makeCamera(Vec3 position, Vec3 euler, bool orthographic = false) {
        auto& o = world.createObject("Camera");
        o.transform().setPosition(position);
        o.transform().setLocalEulerAngles(euler);
        auto& cam = o.addComponent<Camera>();
        cam.orthographic = orthographic;
        return cam;
    }
    World world;
};

TEST_F(CameraTest, ProjectsWithTopLeftOriginAndYDown) {
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90;  // half height at depth d is d
    // The third component returned is the depth in front of the camera, not a screen value.
    expectNear(cam.worldToScreenPoint({0, 0, 5}), {100, 50, 5});
    // Up and right in the world are up and right on the screen: smaller y, larger x.
    expectNear(cam.worldToScreenPoint({5, 5, 5}), {150, 0, 5});
    // At depth 5 the half height is 5 and the half width 10, so (-10, -5) is exactly the bottom
    // left corner.
    expectNear(cam.worldToScreenPoint({-10, -5, 5}), {0, 100, 5});

    Camera& ortho = makeCamera({0, 0, -10}, {0, 0, 0}, true);
    // Half height 2 gives half width 4, so (4, 2) is the top right corner. The camera stands at z
    // = -10, hence depths 10 and 40.
    ortho.orthographicSize = 2;
    ortho.depth = 1;
    // Orthographic: distance does not change the screen position.
    expectNear(ortho.worldToScreenPoint({4, 2, 0}), {200, 0, 10});
    expectNear(ortho.worldToScreenPoint({4, 2, 30}), {200, 0, 40});
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTripsAtDepth) {
    struct Setup {
        Vec3 position, euler;
        bool orthographic;
    };
    // Covers no turn, pitch with yaw, all three angles together, and a camera looking straight
    // down, in both projections where they differ.
    const Setup setups[] = {
        {{0, 0, 0}, {0, 0, 0}, false},      {{3, 8, -12}, {35, -20, 0}, false},
        {{-2, 1, 4}, {10, 140, 15}, false}, {{1, 2, -10}, {0, 0, 0}, true},
        {{0, 10, 0}, {90, 0, 0}, true},
    };
    // Given in camera space with positive z, and turned into world space below.
    const Vec3 points[] = {{0, 0, 10}, {2.5f, -1, 7}, {-4, 3, 20}, {1, 1, 1.5f}};
    for (const auto& s : setups) {
        Camera& cam = makeCamera(s.position, s.euler, s.orthographic);
        for (Vec3 p : points) {
            // Keep the point in front of the camera whatever its turn.
            const Vec3 at = s.position + cam.transform().rotation() * p;
            const Vec3 screen = cam.worldToScreenPoint(at);
            // Turning and moving the point with the camera cancels out, so the depth must come
            // back as the original z.
            EXPECT_NEAR(screen.z, p.z, 1e-3f);
            // Both overloads must agree: one takes the depth as an argument, the other reads it
            // from z.
            expectNear(cam.screenToWorldPoint({screen.x, screen.y}, screen.z), at);
            expectNear(cam.screenToWorldPoint(screen), at);
        }
        cam.object().setActive(false);
    }
}

TEST_F(CameraTest, RayThroughPointerPassesThroughTheWorldPointsUnderIt) {
    for (const bool ortho : {false, true}) {
        Camera& cam = makeCamera({1, 4, -6}, {25, 10, 0}, ortho);
        // Off centre on both axes, so a swapped axis or a missing y flip would show.
        const Vec2 pointer{37, 81};
        const Ray ray = cam.screenPointToRay(pointer);
        EXPECT_NEAR(ray.direction.length(), 1, 1e-4f);
        // Two depths under one pixel pin down the direction of the ray, which a single point would
        // not.
        for (const float depth : {2.0f, 9.0f}) {
            const Vec3 under = cam.screenToWorldPoint(pointer, depth);
            // The point lies on the ray: the closest point of the ray to it is itself.
            const float t = dot(under - ray.origin, ray.direction);
            EXPECT_GT(t, 0);
            expectNear(ray.point(t), under);
            const Vec3 back = cam.worldToScreenPoint(under);
            // The tolerance is in pixels here, not in world units.
            EXPECT_NEAR(back.x, pointer.x, 1e-2f);
            EXPECT_NEAR(back.y, pointer.y, 1e-2f);
        }
        cam.object().setActive(false);
    }
}

TEST_F(CameraTest, PointerOnThePlayPlane) {
    Camera& ortho = makeCamera({3, 4, -10}, {0, 0, 0}, true);
    ortho.orthographicSize = 5;  // 10 high, 20 wide on a 200 x 100 screen
    expectNear(*ortho.screenToPlanePoint({100, 50}), {3, 4, 0});
    // The top left corner is 10 left and 5 up from the centre, which gives (-7, 9, 0).
    expectNear(*ortho.screenToPlanePoint({0, 0}), {3 - 10, 4 + 5, 0});

    // A tilted perspective camera looking at the origin finds it under the screen centre.
    Camera& tilted = makeCamera({0, 10, -10}, {45, 0, 0});
    // Raises this camera above the others, so main() and planePointUnder below use it.
    tilted.depth = 5;
    // Pitched down 45 degrees from (0, 10, -10), the view drops 10 while going 10 forward and
    // meets z = 0 at the origin.
    expectNear(*tilted.screenToPlanePoint({100, 50}, 0), {0, 0, 0}, 1e-2f);
    // Looking along the plane never meets it.
    Camera& level = makeCamera({0, 0, 0}, {0, 90, 0});
    // A yaw of 90 degrees looks along x. The result is empty even though the camera itself stands
    // at z = 0.
    EXPECT_FALSE(level.screenToPlanePoint({100, 50}).has_value());
    EXPECT_EQ(world.service<CameraSystem>()->main(), &tilted);
    expectNear(*world.service<CameraSystem>()->planePointUnder({100, 50}), {0, 0, 0}, 1e-2f);
}

TEST_F(CameraTest, ActiveCameraIsTheEnabledOneWithHighestDepth) {
    EXPECT_EQ(Camera::main(world), nullptr);
    Camera& a = makeCamera({}, {});
    Camera& b = makeCamera({}, {});
    Camera& c = makeCamera({}, {});
    // Depths are set after creation and must still decide, so the choice follows the current
    // values.
    a.depth = 1;
    b.depth = 3;
    c.depth = 3;
    EXPECT_EQ(Camera::main(world), &b);  // tie: the one created first
    // A camera drops out either by disabling the component, as here, or by deactivating its
    // object, as below.
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &c);
    c.object().setActive(false);
    EXPECT_EQ(Camera::main(world), &a);
    EXPECT_EQ(world.service<CameraSystem>()->main(), &a);
}

TEST_F(CameraTest, ScreenSizeComesFromTheCameraSystem) {
    Camera& cam = makeCamera({}, {});
    EXPECT_EQ(cam.screenSize(), Vec2(200, 100));
    // The camera already exists, so the new size must reach it without recreating it: the centre
    // moves to (320, 240).
    world.service<CameraSystem>()->setScreenSize({640, 480});
    EXPECT_NEAR(cam.aspect(), 640.0f / 480.0f, 1e-6f);
    expectNear(cam.worldToScreenPoint({0, 0, 3}), {320, 240, 3});
}

}  // namespace
}  // namespace altar
