#pragma once

#include <array>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/pointer_event.h"

namespace altar {

class UiSystem;

// Turns the pointer's frame-by-frame state into pointer events for the element under it:
// enter and exit as it moves, down, up and click per button, drags once it has moved a few
// pixels with a button held, and the wheel.
//
// Routing rules: an event goes to the nearest object (from the element hit, up through its
// ancestors) with an enabled component implementing the event's handler. If that object
// lies in a canvas group that is not interactable, the event is dropped there (it does not
// go on to objects further up). A click needs the press and the release on the same
// receiver; when a drag of some other receiver begins (a scroll view under a button), the
// press is released and no click follows.
class PointerRouter {
  public:
    struct Frame {
        Vec2 position;  // screen pixels
        std::array<bool, 3> wentDown{};
        std::array<bool, 3> wentUp{};
        Vec2 scroll;
    };

    // Pixels the pointer must move with a button held before a drag begins.
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    float dragThreshold() const { return dragThreshold_; }

    void process(const Frame& frame, SceneObject* hit, UiSystem& ui);
    SceneObject* hovered() const;

  private:
    struct ButtonState {
        bool pressed = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Handle<SceneObject> downReceiver;
        Handle<SceneObject> clickReceiver;
        Handle<SceneObject> dragReceiver;
    };

    void processButton(int index, const Frame& frame, const Handle<SceneObject>& hit, UiSystem& ui);
    void updateHover(const Frame& frame, SceneObject* hit);
    PointerEvent makeEvent(const Frame& frame, SceneObject* hit, int button) const;

    float dragThreshold_ = 10;
    std::array<ButtonState, 3> buttons_{};
    std::vector<Handle<SceneObject>> hoverChain_;  // hit first, then its ancestors
    Vec2 lastPosition_;
    bool hasLastPosition_ = false;
};

}  // namespace altar
