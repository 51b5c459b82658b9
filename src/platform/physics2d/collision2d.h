#pragma once

#include "platform/math/vec.h"

namespace altar {

class Collider2D;
class Rigidbody2D;

// What a 2D collision listener learns when its object starts touching another one. The
// record is valid during the call only.
struct Collision2D {
    Collider2D* collider = nullptr;  // the other collider (never null during the call)
    Rigidbody2D* body = nullptr;     // the other collider's body, or none for a static one
    // This side's velocity minus the other's, as they were before the step they met in.
    Vec2 relativeVelocity;
    Vec2 point;   // a contact point in world units
    Vec2 normal;  // unit length, from the other collider towards this side

    float relativeSpeed() const { return relativeVelocity.length(); }
};

}  // namespace altar
