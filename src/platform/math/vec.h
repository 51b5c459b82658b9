/*
 * Supplies the 2D and 3D float vectors used for positions, directions and scales, with arithmetic
 * that returns new values and compound operators built on it. The world axes are x right, y up and
 * z forward, and cross follows them: cross(up, forward) is right. Normalizing is guarded against
 * tiny lengths, while the interpolation helpers leave t unclamped.
 */
#pragma once

#include <cmath>

namespace altar {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xv, float yv) : x(xv), y(yv) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // s must not be zero; normalized() checks its length before dividing here.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Exact comparison of the floats, with no tolerance: results computed in different ways may
    // differ in the last digit.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    Vec2 normalized() const {
        const float l = length();
        // A vector of length 1e-6 or less becomes zero instead of being blown up from rounding
        // noise, so callers can test the result for zero. (3, 4) has length 5 and gives (0.6,
        // 0.8).
        return l > 1e-6f ? *this / l : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xv, float yv, float zv) : x(xv), y(yv), z(zv) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    // Component-wise product, used for scales.
    constexpr Vec3 scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Avoids the square root; compare it with a squared limit, such as 25 for a distance of 5.
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        const float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: swapping a and b negates the result. Parallel vectors give zero, which
// lookRotation uses to detect a useless up direction.
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
// lerp(2, 10, 0.25) gives 4; t outside 0..1 extrapolates, and at t = 1 rounding may miss b by a
// last digit.
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace altar
