#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/touch/touch_spawner.h"
#include "platform/ui/pointer_handlers.h"

namespace altar {

// Starts a touch spawner's touch when the player presses down on this element, while it is
// switched on. The spawner is the scene's first one when none is set.
class TouchTrigger : public Component, public PointerDownHandler {
  public:
    bool triggerOn = true;
    Handle<TouchSpawner> spawner;

    template <class F>
    static void describe(F& f) {
        f.field("triggerOn", &TouchTrigger::triggerOn);
        f.field("spawner", &TouchTrigger::spawner);
    }

    void SetTriggerOn(bool on) { triggerOn = on; }
    bool IsTriggerOn() const { return triggerOn; }

    void onPointerDown(const PointerEvent& e) override;
};

}  // namespace altar
