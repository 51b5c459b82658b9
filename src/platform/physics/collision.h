#pragma once

#include "platform/math/vec.h"

namespace altar {

class Collider;
class RigidBody;

// What a collision listener learns when its object starts touching another one. The record
// is valid during the call only.
struct Collision {
    Collider* collider = nullptr;  // the other collider (never null during the call)
    RigidBody* body = nullptr;     // the other collider's body, or none for a static collider
    // This side's velocity minus the other's, as they were just before they met.
    Vec3 relativeVelocity;
    Vec3 point;   // a contact point in world space
    Vec3 normal;  // unit length, from the other collider towards this side

    float relativeSpeed() const { return relativeVelocity.length(); }
};

}  // namespace altar
