#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"

namespace altar {

// An element that reports clicks, right-clicks and the pointer entering and leaving it to
// callbacks set from code. It needs a graphic (or a child with one) that catches hits.
class ClickableArea : public Component,
                      public PointerClickHandler,
                      public PointerEnterHandler,
                      public PointerExitHandler {
  public:
    std::function<void()> ClickFunc;
    std::function<void()> MouseRightClickFunc;
    std::function<void()> MouseOverOnceFunc;
    std::function<void()> MouseOutOnceFunc;

    template <class F>
    static void describe(F&) {}

    void onPointerClick(const PointerEvent& e) override {
        const auto& call = e.button == PointerButton::Right ? MouseRightClickFunc : ClickFunc;
        if (e.button != PointerButton::Middle && call) {
            call();
        }
    }
    void onPointerEnter(const PointerEvent&) override {
        if (MouseOverOnceFunc) {
            MouseOverOnceFunc();
        }
    }
    void onPointerExit(const PointerEvent&) override {
        if (MouseOutOnceFunc) {
            MouseOutOnceFunc();
        }
    }
};

}  // namespace altar
