/*
 * Converts between world, view and pixel space. Both directions scale by the half height and half
 * width of the view at a given depth, passing through normalized coordinates from -1 to 1 with y
 * up. Rays and plane hits build on screenToWorld, so they share its conventions.
 */
#include "platform/camera/projection.h"

#include <cmath>
#include <numbers>

namespace altar {

float Projection::halfHeightAt(float depth) const {
    if (orthographic) {
        return orthographicSize;
    }
    const float halfAngle = fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f;
    return std::tan(halfAngle) * depth;
}

float Projection::pixelsPerUnitAt(float depth) const {
    const float half = halfHeightAt(depth);
    // A field of view of 60 at depth 10 has half height about 5.77, so 540 pixels give about 46.8
    // per unit. Zero or negative depth in perspective yields 0.
    return half > 1e-6f ? screen.y * 0.5f / half : 0;
}

Vec3 Projection::toView(Vec3 world) const {
    const Vec3 d = world - position;
    return {dot(d, rotation * Vec3::right()), dot(d, rotation * Vec3::up()),
            dot(d, rotation * Vec3::forward())};
}

Vec3 Projection::worldToScreen(Vec3 world) const {
    const Vec3 v = toView(world);
    // A point behind a perspective camera has no sensible screen position; mirror it through
    // a tiny depth so callers can still tell it is off-screen by its negative z.
    const float depth = orthographic ? v.z : (std::abs(v.z) < 1e-6f ? 1e-6f : v.z);
    // The absolute depth keeps the extents positive behind the camera; the orthographic height
    // ignores the argument.
    const float halfH = halfHeightAt(orthographic ? 1 : std::abs(depth));
    const float halfW = halfH * aspect();
    const float nx = v.x / halfW;
    const float ny = v.y / halfH;
    return {(nx + 1) * 0.5f * screen.x, (1 - ny) * 0.5f * screen.y, v.z};
}

Vec3 Projection::screenToWorld(Vec2 p, float depth) const {
    const float halfH = halfHeightAt(depth);
    const float halfW = halfH * aspect();
    // On a 960 by 540 screen, pixel (720, 135) becomes (0.5, 0.5). An empty screen maps to the
    // view's center instead of dividing by zero.
    const float nx = screen.x > 0 ? p.x / screen.x * 2 - 1 : 0;
    const float ny = screen.y > 0 ? 1 - p.y / screen.y * 2 : 0;
    return position + rotation * Vec3{nx * halfW, ny * halfH, depth};
}

Ray Projection::screenPointToRay(Vec2 p) const {
    const Vec3 forward = rotation * Vec3::forward();
    if (orthographic) {
        return {screenToWorld(p, nearClip), forward};
    }
    // Any positive depth gives the same direction after normalizing.
    const Vec3 through = screenToWorld(p, 1);
    return {position, (through - position).normalized()};
}

std::optional<Vec3> Projection::screenToPlaneZ(Vec2 p, float planeZ) const {
    Ray ray = screenPointToRay(p);
    if (orthographic) {
        ray.origin = screenToWorld(p, 0);  // the plane may lie between the camera and near
    }
    if (std::abs(ray.direction.z) < 1e-6f) {
        return std::nullopt;
    }
    const float t = (planeZ - ray.origin.z) / ray.direction.z;
    if (t < 0) {
        return std::nullopt;
    }
    Vec3 hit = ray.point(t);
    // Sets the plane's exact z, dropping rounding error from the ray arithmetic.
    hit.z = planeZ;
    return hit;
}

}  // namespace altar
