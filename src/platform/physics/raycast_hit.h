#pragma once

#include "platform/math/vec.h"

namespace altar {

class Collider;

struct RaycastHit {
    Vec3 point;                    // where the ray enters the collider
    Vec3 normal;                   // the collider's surface normal there
    float distance = 0;            // from the ray's origin
    Collider* collider = nullptr;  // valid until the end of the frame
};

}  // namespace altar
