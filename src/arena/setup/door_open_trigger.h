#pragma once

#include "arena/setup/capture_on_trigger_enter2d.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/door_anims.h"

namespace altar {

// Opens its door, green, the first time the player walks into its trigger.
class DoorOpenTrigger : public Component {
  public:
    Handle<CaptureOnTriggerEnter2D> captureOnTriggerEnter2D;
    Handle<DoorAnims> doorAnims;

    template <class F>
    static void describe(F& f) {
        f.field("captureOnTriggerEnter2D", &DoorOpenTrigger::captureOnTriggerEnter2D);
        f.field("doorAnims", &DoorOpenTrigger::doorAnims);
    }

    void onStart() override;

  private:
    bool opened_ = false;
};

}  // namespace altar
