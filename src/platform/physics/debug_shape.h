#pragma once

#include <array>

#include "platform/math/vec.h"
#include "platform/physics/world_shape.h"

namespace altar {

class Collider;

// One collider as an outline for the debug view (drawn by the renderer under
// --debug-physics): everything in world space.
struct DebugShape {
    WorldShape shape;
    std::array<Vec3, 8> corners{};  // box: see WorldShape::corners
    Vec3 segmentStart;              // capsule: the ends of its core segment
    Vec3 segmentEnd;
    bool isTrigger = false;
    bool onBody = false;    // part of a rigid body, rather than a static collider
    bool sleeping = false;  // its body is asleep
    const Collider* collider = nullptr;
};

}  // namespace altar
