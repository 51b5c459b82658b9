#pragma once

#include "platform/math/vec.h"

namespace altar {

class Collider2D;

struct RaycastHit2D {
    Vec2 point;                      // where the ray enters the collider
    Vec2 normal;                     // the collider's outward normal there
    float distance = 0;              // from the ray's origin, in world units
    Collider2D* collider = nullptr;  // valid until the end of the frame
};

}  // namespace altar
