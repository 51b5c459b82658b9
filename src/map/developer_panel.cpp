/*
 * Hides the panel at start and flips its active state when the toggle key goes down; without a
 * panel, start logs an error and the key does nothing.
 */
#include "map/developer_panel.h"

#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

void DeveloperPanel::onStart() {
    if (SceneObject* shown = panel.get()) {
        shown->setActive(false);
    } else {
        log().error("DeveloperPanel on '" + object().path() + "': panel is not set");
    }
}

void DeveloperPanel::onUpdate() {
    const Input* input = world().service<Input>();
    SceneObject* shown = panel.get();
    if (input != nullptr && shown != nullptr && input->keyWentDown(toggleKey)) {
        shown->setActive(!shown->activeSelf());
    }
}

}  // namespace altar
