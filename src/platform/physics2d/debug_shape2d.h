#pragma once

#include <array>

#include "platform/math/vec.h"

namespace altar {

class Collider2D;

// One 2D collider as an outline for the debug view, in world units.
struct DebugShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center;
    Vec2 size;                      // a box's full edges
    float angle = 0;                // a box's turn about z, in degrees
    float radius = 0;               // a circle's
    std::array<Vec2, 4> corners{};  // a box's corners, counter-clockwise
    bool isTrigger = false;
    bool onBody = false;    // part of a Rigidbody2D rather than a static collider
    bool sleeping = false;  // its body is asleep
    const Collider2D* collider = nullptr;
};

}  // namespace altar
