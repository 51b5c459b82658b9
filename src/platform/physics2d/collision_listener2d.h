#pragma once

#include "platform/physics2d/collision2d.h"

namespace altar {

class Collider2D;

// Implemented by components that want to hear about 2D contacts of their object's colliders
// (and, on a body's object, of every collider that is part of the body). Calls come after a
// physics step, only to components that are enabled on an active object; a listener may
// destroy objects, its own included, during a call. See PhysicsWorld2D for the order.
class CollisionListener2D {
  public:
    virtual ~CollisionListener2D() = default;

    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
};

}  // namespace altar
