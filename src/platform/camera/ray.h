#pragma once

#include "platform/math/vec.h"

namespace altar {

// A half-line in world space: the pointer's line of sight, a line of fire.
struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length

    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace altar
