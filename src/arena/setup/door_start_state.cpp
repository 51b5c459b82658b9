/*
 * Puts the door into its starting position and then gives it its colour; without a DoorAnims on
 * the same object it logs an error instead.
 */
#include "arena/setup/door_start_state.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace altar {

void DoorStartState::onStart() {
    DoorAnims* door = getComponent<DoorAnims>();
    if (door == nullptr) {
        log().error("DoorStartState '" + object().path() + "': no DoorAnims");
        return;
    }
    if (startOpen) {
        door->OpenDoor();
    } else {
        door->CloseDoor();
    }
    door->SetColor(doorColor);
}

}  // namespace altar
