#include "platform/ui/button.h"

namespace altar {

void Button::invoke() {
    // AUTHORED CALLS: run each authored click call here, in order, before the code
    // listeners (for (auto& call : authoredCalls) call.invoke(world());).
    onClick.invoke();
}

void Button::onPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) {
        return;
    }
    invoke();
}

}  // namespace altar
