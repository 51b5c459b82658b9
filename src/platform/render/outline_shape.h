#pragma once

#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar {

// An outline the renderer draws over the world while debug shapes are on: the physics
// layer's colliders, trigger areas, overlap queries.
struct OutlineShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size = Vec3::one();  // a box's full extents
    Quat rotation;
    float radius = 0.5f;  // a sphere's
    Color color{0, 1, 0, 1};
};

}  // namespace altar
