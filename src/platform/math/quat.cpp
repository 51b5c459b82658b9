/*
 * Builds, combines and applies rotations held as quaternions. The factories turn an axis, Euler
 * angles or a viewing direction into a quaternion, and the product chains them with the right-hand
 * factor acting first. rotate and eulerAngles assume unit length, which is why lookRotation and
 * slerp normalize their results.
 */
#include "platform/math/quat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace altar {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quat Quat::axisAngle(Vec3 axis, float degrees) {
    const Vec3 a = axis.normalized();
    // A quaternion stores half the angle: 90 degrees about y gives (0, 0.707, 0, 0.707).
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    return axisAngle(Vec3::up(), yDeg) * axisAngle(Vec3::right(), xDeg) *
           axisAngle(Vec3::forward(), zDeg);
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    // normalized() returns zero for a vector too short to have a direction, and this test catches
    // that.
    if (f.lengthSquared() < 1e-12f) {
        return identity();
    }
    Vec3 r = cross(up, f).normalized();
    // up and forward are parallel, so their cross product gives no right axis. Looking straight up
    // with the default up uses r = (1, 0, 0), u = (0, 0, -1).
    if (r.lengthSquared() < 1e-12f) {
        r = Vec3::right();
    }
    const Vec3 u = cross(f, r);
    // Rotation matrix with columns r, u, f converted to a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch takes the root for a component that is large enough to divide by. Facing
    // backwards (f = (0, 0, -1)) gives trace -1 and w = 0, so the m11 branch runs: s = 4, y = 1.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    // Expanded form of q * v * inverse(q), which needs fewer multiplications but holds only for a
    // unit quaternion.
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    const float l2 = x * x + y * y + z * z + w * w;
    // Already unit as far as floats can tell: dividing again would only move the last digit,
    // and a rotation written out and read back (or copied) must stay exactly the same.
    if (std::fabs(l2 - 1.0f) <= 1e-6f) {
        return *this;
    }
    const float l = std::sqrt(l2);
    if (l < 1e-12f) {
        return identity();
    }
    return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): rotation = Ry * Rx * Rz.
    const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float ax = std::asin(sinX);
    const float ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Moves angles into 0..360, so -10 comes back as 350. Since asin covers only -90..90,
    // euler(100, 0, 0) reads back as (80, 180, 180), the same rotation.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ax * kRadToDeg), wrap(ay * kRadToDeg), wrap(az * kRadToDeg)};
}

Quat slerp(const Quat& a, const Quat& b0, float t) {
    Quat b = b0;
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t, s1 = t;
    // For nearly equal rotations sinom approaches 0 and rounding may lift cosom above 1, so the
    // plain linear weights stay in use and the final normalize restores the length.
    if (cosom < 0.9995f) {
        const float omega = std::acos(cosom);
        const float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quat{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .normalized();
}

}  // namespace altar
