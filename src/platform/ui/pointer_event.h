#pragma once

#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"

namespace altar {

enum class PointerButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

// What a pointer handler is told about the pointer.
struct PointerEvent {
    PointerButton button = PointerButton::Left;
    Vec2 position;       // screen pixels, top-left origin
    Vec2 pressPosition;  // where the button went down
    // Movement since the last event of this pointer, in units of the canvas the receiver
    // lies on (y up): the screen movement divided by the canvas scale factor. The first drag
    // event covers the whole movement since the press.
    Vec2 delta;
    Vec2 screenDelta;  // the same movement in screen pixels (y down)
    float canvasScale = 1;
    Vec2 scrollDelta;                   // wheel notches, scroll events only
    Handle<SceneObject> hitObject;      // the topmost element under the pointer
    Handle<SceneObject> pressedObject;  // where the button went down (its click receiver)
    Handle<SceneObject> dragObject;     // what is being dragged, if anything
    bool dragging = false;
};

}  // namespace altar
