/*
 * Holds a colour value with factories, exact comparison and blending; a default-made colour is
 * opaque white.
 */
#pragma once

namespace altar {

// Linear colour with four float channels in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float rv, float gv, float bv, float av = 1) : r(rv), g(gv), b(bv), a(av) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // Maps 0..255 to 0..1 without clamping: rgb8(255, 128, 0) gives about {1, 0.502, 0, 1}.
    static constexpr Color rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

// Blends alpha like the other channels; t is not clamped, so t = 1.5 overshoots b.
constexpr Color lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace altar
