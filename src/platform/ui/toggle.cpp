/*
 * Switches the value and pushes it into the check graphic through onUiLayout, which also picks up
 * direct writes to isOn at the next layout; listeners hear just of changes made through setIsOn.
 */
#include "platform/ui/toggle.h"

#include "platform/core/scene_object.h"

namespace altar {

void Toggle::setIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    onUiLayout();
    onValueChanged.invoke(isOn);
}

void Toggle::setIsOnWithoutNotify(bool value) {
    isOn = value;
    onUiLayout();
}

void Toggle::onPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) {
        return;
    }
    setIsOn(!isOn);
}

void Toggle::onUiLayout() {
    if (Graphic* g = graphic.get()) {
        g->setEnabled(isOn);
    }
}

}  // namespace altar
