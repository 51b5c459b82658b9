#pragma once

#include "platform/core/component.h"
#include "platform/events/event.h"
#include "platform/physics2d/collision_listener2d.h"

namespace altar {

class SceneObject;

struct OnCapturedTriggerEnter2DEventArgs {
    Collider2D* collider = nullptr;  // valid during the call
};
struct OnPlayerTriggerEnter2DEventArgs {
    SceneObject* player = nullptr;  // the entering player's object, valid during the call
};

// A trigger zone that passes on every collider entering it, and the player when it is one.
class CaptureOnTriggerEnter2D : public Component, public CollisionListener2D {
  public:
    Event<OnCapturedTriggerEnter2DEventArgs, CaptureOnTriggerEnter2D> OnCapturedTriggerEnter2D;
    Event<OnPlayerTriggerEnter2DEventArgs, CaptureOnTriggerEnter2D> OnPlayerTriggerEnter2D;

    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace altar
