#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "platform/physics2d/collider2d.h"

namespace altar {
class Rigidbody2D;
class SceneObject;
}  // namespace altar

namespace altar::physics2d_detail {

struct BodyRecord;

// A collider's outline as the engine fixture was made from it: placed in its body's frame, or
// (for a static collider) in the frame of its own static engine body.
struct ShapeKey {
    LocalShape2D::Kind kind = LocalShape2D::Kind::Box;
    Vec2 center;
    float angle = 0;  // radians
    Vec2 half;
    float radius = 0;
    bool trigger = false;
    int layer = 0;
    bool valid = false;

    bool operator==(const ShapeKey&) const = default;
};

struct ColliderRecord {
    Collider2D* collider = nullptr;
    Handle<Collider2D> handle;
    std::uint64_t sequence = 0;
    std::size_t slot = 0;           // position in the simulation's list
    BodyRecord* body = nullptr;     // the Rigidbody2D it belongs to, or none
    b2Body* own = nullptr;          // the static engine body of a collider without one
    b2Fixture* fixture = nullptr;   // none while refused
    std::optional<ShapeKey> built;  // as last built (or refused)
    Vec2 seenPosition;              // a static collider's object placement as last synced
    float seenAngle = 0;            // degrees
};

struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    Handle<Rigidbody2D> handle;
    SceneObject* object = nullptr;
    std::size_t slot = 0;
    b2Body* body = nullptr;
    std::vector<ColliderRecord*> parts;

    // Settings as applied to the engine body.
    bool kinematic = false;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0;
    bool freezeRotation = false;

    Vec2 seenPosition;  // the object's placement as last synced or written back
    float seenAngle = 0;
    float writtenAngle = 0;  // the engine angle (radians) last written to the object
    Vec2 velocityBeforeStep;
    std::optional<Vec2> moveTarget;       // movePosition's target for the next step
    std::optional<Vec2> restoreVelocity;  // the velocity to give back after that step
};

// The record a fixture was made for.
inline ColliderRecord* recordOf(b2Fixture* fixture) {
    return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

}  // namespace altar::physics2d_detail
