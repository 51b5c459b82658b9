#pragma once

#include <vector>

#include "platform/content/authored_call.h"
#include "platform/ui/listener_list.h"
#include "platform/ui/selectable.h"

namespace altar {

// A control that does something when clicked with the left button while interactable.
class Button : public Selectable, public PointerClickHandler {
  public:
    // Listeners added by code.
    ListenerList<> onClick;
    // Calls authored in content (target, component, action, argument), run before the code
    // listeners.
    std::vector<AuthoredCall> authoredCalls;

    template <class F>
    static void describe(F& f) {
        Selectable::describe(f);
        f.field("onClick", &Button::authoredCalls);
        f.action("Invoke", &Button::invoke);
    }

    ListenerList<>::Id addListener(std::function<void()> listener) {
        return onClick.addListener(std::move(listener));
    }
    // Dropped once `owner` is destroyed.
    ListenerList<>::Id addListener(const Object& owner, std::function<void()> listener) {
        return onClick.addListener(owner, std::move(listener));
    }
    void removeAllListeners() { onClick.removeAllListeners(); }

    // Runs everything a click runs, as if pressed (even when not interactable): the
    // authored calls, then the code listeners.
    void invoke();

    void onPointerClick(const PointerEvent& e) override;
};

}  // namespace altar
