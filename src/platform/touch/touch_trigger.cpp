/*
 * Forwards a left press to a touch spawner, which may place a copy on release.
 */
#include "platform/touch/touch_trigger.h"

#include "platform/world/world.h"

namespace altar {

void TouchTrigger::onPointerDown(const PointerEvent& e) {
    if (!triggerOn || e.button != PointerButton::Left) {
        return;
    }
    // The spawner found is kept for later presses.
    if (!spawner) {
        spawner = world().findFirst<TouchSpawner>();
    }
    if (TouchSpawner* s = spawner.get()) {
        s->BeginTouch();
    }
}

}  // namespace altar
