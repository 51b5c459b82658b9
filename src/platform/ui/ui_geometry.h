#pragma once

#include <algorithm>

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

namespace altar {

// A rectangle in an element's own units: y up, relative to the element's pivot.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax(); }
    bool operator==(const UiRect&) const = default;
};

// Maps an element's own units to screen pixels: screen = offset + scale * local, per axis.
// The y scale is negative because element units grow upwards and screen pixels downwards.
struct UiFrame {
    Vec2 offset;
    Vec2 scale{1, -1};

    Vec2 toScreen(Vec2 local) const {
        return {offset.x + scale.x * local.x, offset.y + scale.y * local.y};
    }
    Vec2 toLocal(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0,
                scale.y != 0 ? (screen.y - offset.y) / scale.y : 0};
    }
    // A frame for a child whose pivot sits at `pivot` (in this frame's units), scaled.
    UiFrame child(Vec2 pivot, Vec2 localScale) const {
        return {toScreen(pivot), {scale.x * localScale.x, scale.y * localScale.y}};
    }
    ScreenRect toScreen(const UiRect& r) const {
        const Vec2 a = toScreen(r.min());
        const Vec2 b = toScreen(r.max());
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

// Where an element is: its rectangle in its own units and the frame that maps them to pixels.
struct RectPlacement {
    UiFrame frame;
    UiRect rect;

    ScreenRect screenRect() const { return frame.toScreen(rect); }
};

inline ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace altar
