/*
 * Keeps hover and press flags from pointer events and derives the control's state from them
 * whenever asked. `tint` turns that state into a colour, so no stored state has to be refreshed
 * when `interactable` or a canvas group changes.
 */
#include "platform/ui/selectable.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

bool Selectable::isInteractable() const {
    return interactable && CanvasGroup::allowsInteraction(object());
}

Selectable::State Selectable::state() const {
    // The order of the tests is the priority: a disabled control hides a press, and a press hides
    // hovering and selection.
    if (!isInteractable()) {
        return State::Disabled;
    }
    if (pressed_) {
        return State::Pressed;
    }
    if (hovered_) {
        return State::Highlighted;
    }
    if (const UiSystem* ui = world().service<UiSystem>();
        ui != nullptr && ui->selected() == &object()) {
        return State::Selected;
    }
    return State::Normal;
}

Color Selectable::tint() const {
    switch (state()) {
        case State::Normal:
            return normalColor;
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Selected:
            return selectedColor;
        case State::Disabled:
            return disabledColor;
    }
    return normalColor;
}

Graphic* Selectable::tintedGraphic() const {
    if (Graphic* g = targetGraphic.get()) {
        return g;
    }
    return getComponent<Graphic>();
}

void Selectable::onPointerEnter(const PointerEvent&) {
    hovered_ = true;
}
void Selectable::onPointerExit(const PointerEvent&) {
    // `pressed_` is left alone, so a control held down still shows as pressed after the pointer
    // leaves it.
    hovered_ = false;
}

void Selectable::onPointerDown(const PointerEvent& e) {
    if (e.button == PointerButton::Left) {
        pressed_ = true;
    }
}

void Selectable::onPointerUp(const PointerEvent& e) {
    if (e.button == PointerButton::Left) {
        pressed_ = false;
    }
}

void Selectable::onDisable() {
    // A disabled component receives no exit or release event, so stale flags would survive until
    // it is enabled again.
    hovered_ = false;
    pressed_ = false;
}

}  // namespace altar
