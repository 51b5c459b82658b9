/*
 * Polls the door's animator late in each frame and switches the door's parts when its "Open" value
 * changes.
 */
#include "arena/setup/door_passage.h"

#include "platform/core/scene_object.h"

namespace altar {

void DoorPassage::onCreate() {
    doorAnimator = getComponent<Animator>();
}

void DoorPassage::onLateUpdate() {
    const Animator* animator = doorAnimator.get();
    const bool open = animator != nullptr && animator->getBool("Open");
    // `open_` starts as false, so without `applied_` a door that begins closed would never have
    // its parts set.
    if (!applied_ || open != open_) {
        apply(open);
    }
}

void DoorPassage::apply(bool open) {
    open_ = open;
    applied_ = true;
    for (const char* part :
         {"Blocker", "DoorLeft", "DoorRight", "DoorKeyHoleLeft", "DoorKeyHoleRight"}) {
        if (SceneObject* o = object().find(part)) {
            o->setActive(!open);
        }
    }
}

}  // namespace altar
