#include "platform/ui/button.h"

namespace altar {

void Button::invoke() {
    // A call may load another scene or destroy this button; copy the list first.
    const std::vector<AuthoredCall> calls = authoredCalls;
    for (const auto& call : calls) {
        call.invoke();
    }
    onClick.invoke();
}

void Button::onPointerClick(const PointerEvent& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !isInteractable()) {
        return;
    }
    invoke();
}

}  // namespace altar
