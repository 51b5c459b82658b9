#pragma once

#include "platform/core/component.h"
#include "platform/events/event.h"
#include "platform/physics2d/collision_listener2d.h"

namespace altar {

// A trigger zone that says whenever the player walks into it.
class ColliderTrigger : public Component, public CollisionListener2D {
  public:
    Event<EmptyEventArgs, ColliderTrigger> OnPlayerEnterTrigger;

    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace altar
