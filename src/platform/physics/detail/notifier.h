#pragma once

#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "platform/physics/detail/contact_tracker.h"

namespace altar {
class Collider;
class RigidBody;
}  // namespace altar

namespace altar::physics_detail {

// Two solid colliders that started touching in the last step; `first` has the lower number.
struct CollisionEvent {
    PairKey order;  // the two colliders' registration numbers
    Handle<Collider> first;
    Handle<Collider> second;
    Handle<RigidBody> firstBody;
    Handle<RigidBody> secondBody;
    Vec3 firstVelocity;  // before the step
    Vec3 secondVelocity;
    Vec3 point;
    Vec3 normalTowardsFirst;
};

// Calls the listeners of both sides: the first collider's side, then the second's. Each call
// is made only while both colliders and the listener are alive, and the listener is enabled
// on an active object; earlier calls may have destroyed any of them.
void notifyTriggerEnter(const TriggerPair& pair);
void notifyTriggerExit(const TriggerPair& pair);
void notifyCollisionEnter(const CollisionEvent& event);

}  // namespace altar::physics_detail
