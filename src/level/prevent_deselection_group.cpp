/*
 * Polls the user interface each frame for its selected object, logs the name and keeps the object
 * in sel.
 */
#include "level/prevent_deselection_group.h"

#include "platform/log/log.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

void PreventDeselectionGroup::onStart() {
    evt = world().service<UiSystem>();
}

void PreventDeselectionGroup::onUpdate() {
    SceneObject* selected = evt != nullptr ? evt->selected() : nullptr;
    log().info(selected != nullptr ? selected->name() : std::string("None"));
    // A cleared selection leaves sel untouched, so it still holds the last object.
    if (selected != nullptr && sel.get() != selected) {
        sel = selected;
    }
}

}  // namespace altar
