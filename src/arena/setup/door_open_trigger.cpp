/*
 * Subscribes to the player event of a trigger at the start and, on the first entry, colours the
 * door and opens it. Without a trigger it logs an error and does nothing more.
 */
#include "arena/setup/door_open_trigger.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace altar {

void DoorOpenTrigger::onStart() {
    CaptureOnTriggerEnter2D* trigger = captureOnTriggerEnter2D.get();
    if (trigger == nullptr) {
        log().error("DoorOpenTrigger '" + object().path() + "': no captureOnTriggerEnter2D");
        return;
    }
    trigger->OnPlayerTriggerEnter2D.add(
        *this, [this](CaptureOnTriggerEnter2D*, const OnPlayerTriggerEnter2DEventArgs&) {
            if (opened_) {
                return;
            }
            // Set before the door is looked up, so an entry counts even when there is no door.
            opened_ = true;
            if (DoorAnims* door = doorAnims.get()) {
                door->SetColor(DoorAnims::ColorName::Green);
                door->OpenDoor();
            }
        });
}

}  // namespace altar
