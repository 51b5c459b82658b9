#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/world_object.h"
#include "platform/physics/world_shape.h"

namespace altar {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace altar

namespace altar::physics_detail {

// What an engine collision object stands for; kept in its user index.
enum class ObjectRole : int { Body = 1, Collider = 2 };

// Placement of a body part in its body's frame.
struct PartPose {
    Vec3 position;
    Quat rotation;
};

struct BodyRecord;

// One registered collider. It is either a solid part of a body's shape, or has an engine
// object of its own: a static solid, or a trigger (triggers never join a body's shape, so
// they neither push nor are pushed; one on a body rides along with it).
struct ColliderRecord {
    // What every synchronisation reads comes first, so an unmoved collider costs few cache
    // lines.
    Collider* collider = nullptr;  // registered means alive
    BodyRecord* body = nullptr;
    bool trigger = false;  // as applied
    bool part = false;     // a solid part of `body`'s shape
    // For a collider on a root object: what `shape` was last worked out from. The same
    // placement and fields give the same shape, so it is not worked out again.
    struct Inputs {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Collider::ShapeFields fields;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> seen;

    Handle<Collider> handle;
    std::uint64_t sequence = 0;
    std::size_t slot = 0;  // position in the simulation's list
    WorldShape shape;      // where it lies now, as queries and triggers see it
    PartPose pose;         // a part's placement as the body's shape was built
    WorldShape built;      // the size the engine shape was made with
    std::unique_ptr<btCollisionShape> engineShape;
    WorldObject<btCollisionObject> object;  // own engine object; declared after its shape
};

struct BodyRecord {
    // What every step and synchronisation reads comes first, in one cache line.
    RigidBody* rigidBody = nullptr;
    SceneObject* object = nullptr;
    // Settings as applied to the engine body.
    bool kinematic = false;
    bool gravity = true;
    // A kinematic body stays awake for the step after it was placed or moved, so the engine
    // works out its speed (zero once it stands still); then it sleeps until moved again.
    bool kinematicMoved = false;
    bool kinematicAsleep = false;
    bool activeBeforeStep = false;
    bool shapeDirty = false;
    float mass = 1;
    float drag = 0;
    float angularDrag = 0;
    Vec3 seenPosition;  // the object's placement as last synchronised
    Quat seenRotation;

    Vec3 velocityBeforeStep;
    Handle<RigidBody> handle;
    std::uint64_t id = 0;
    std::size_t slot = 0;
    std::vector<ColliderRecord*> parts;         // in registration order
    std::vector<ColliderRecord*> riders;        // triggers that move with the body
    std::unique_ptr<btCompoundShape> compound;  // unless the shape is one centred part
    WorldObject<btRigidBody> rigid;             // declared after the shape it uses
};

}  // namespace altar::physics_detail
