#pragma once

#include "platform/math/vec.h"

namespace altar {

// Rotation as a unit quaternion. Euler angles are in degrees and applied z, then x, then y,
// the usual order for a y-up world.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float xv, float yv, float zv, float wv) : x(xv), y(yv), z(zv), w(wv) {}

    static constexpr Quat identity() { return {}; }
    static Quat axisAngle(Vec3 axis, float degrees);
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const { return rotate(v); }
    Vec3 rotate(Vec3 v) const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    Vec3 eulerAngles() const;
    constexpr bool operator==(const Quat&) const = default;
};

Quat slerp(const Quat& a, const Quat& b, float t);

}  // namespace altar
