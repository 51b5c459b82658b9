#pragma once

#include <optional>

#include "platform/camera/projection.h"
#include "platform/camera/ray.h"
#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

class World;

// A view into the world, placed by its object's transform and looking along its forward
// axis. Among enabled cameras on active objects the one with the highest depth is the active
// camera: the one the renderer draws and the pointer is projected through.
class Camera : public Component {
  public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the visible height, world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor = Color::rgb8(38, 44, 56);
    float depth = 0;  // priority: the highest wins

    template <class F>
    static void describe(F& f) {
        f.field("orthographic", &Camera::orthographic);
        f.field("fieldOfView", &Camera::fieldOfView);
        f.field("orthographicSize", &Camera::orthographicSize);
        f.field("nearClipPlane", &Camera::nearClipPlane);
        f.field("farClipPlane", &Camera::farClipPlane);
        f.field("backgroundColor", &Camera::backgroundColor);
        f.field("depth", &Camera::depth);
    }

    // The screen in pixels: the renderer's frame size, shared through the camera system.
    Vec2 screenSize() const;
    float aspect() const { return projection().aspect(); }
    Projection projection() const;

    // x, y in pixels from the top left; z the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const { return projection().worldToScreen(world); }
    // The world point under a screen point, `distance` units in front of the camera.
    Vec3 screenToWorldPoint(Vec2 screenPoint, float distance) const {
        return projection().screenToWorld(screenPoint, distance);
    }
    Vec3 screenToWorldPoint(Vec3 screenPointAndDepth) const {
        return screenToWorldPoint({screenPointAndDepth.x, screenPointAndDepth.y},
                                  screenPointAndDepth.z);
    }
    Ray screenPointToRay(Vec2 screenPoint) const {
        return projection().screenPointToRay(screenPoint);
    }
    // The point of the 2D play plane (z = 0) under a screen point, such as the pointer.
    std::optional<Vec3> screenToPlanePoint(Vec2 screenPoint, float planeZ = 0) const {
        return projection().screenToPlaneZ(screenPoint, planeZ);
    }

    // The active camera of the world, or none.
    static Camera* main(const World& world);
};

}  // namespace altar
