#pragma once

#include <optional>

#include "platform/camera/ray.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar {

// How one camera maps world space to the screen. Screen points are pixels with the origin at
// the top left and y growing down, the same space as the UI's rectangles and the pointer;
// their z is the distance in front of the camera along its forward axis.
struct Projection {
    Vec3 position;
    Quat rotation;
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half the visible height, world units
    float nearClip = 0.3f;
    float farClip = 1000;
    Vec2 screen{960, 540};

    float aspect() const { return screen.y > 0 ? screen.x / screen.y : 1; }
    // Half the visible height in world units at a distance in front of the camera.
    float halfHeightAt(float depth) const;
    // Screen pixels per world unit at a distance in front of the camera.
    float pixelsPerUnitAt(float depth) const;

    Vec3 toView(Vec3 world) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec2 screenPoint, float depth) const;
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Where the line of sight through a screen point meets the plane z = planeZ; none when it
    // runs parallel to the plane or meets it behind the camera.
    std::optional<Vec3> screenToPlaneZ(Vec2 screenPoint, float planeZ = 0) const;
};

}  // namespace altar
