#pragma once

#include "platform/physics/collision.h"

namespace altar {

class Collider;

// Implemented by components that want to hear about contacts of their object's colliders
// (and, on a body's object, of every collider that is part of the body). Calls come after a
// physics step, only to components that are enabled on an active object; a listener may
// destroy objects, its own included, during a call. See PhysicsWorld for the order.
class CollisionListener {
  public:
    virtual ~CollisionListener() = default;

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace altar
