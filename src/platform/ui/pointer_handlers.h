#pragma once

#include "platform/ui/pointer_event.h"

namespace altar {

// Interfaces components implement to hear the pointer. An event goes to the nearest object,
// from the element under the pointer up through its ancestors, that has an enabled component
// implementing the interface; every such component of that object receives it. Enter and
// exit go to each object of the chain (the element and its ancestors) the pointer entered or
// left, innermost first.

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(const PointerEvent& e) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(const PointerEvent& e) = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};

// Goes to the object that received the down, even when the pointer has moved off it.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};

// A press and release over the same receiver, without a drag of something else between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

// Drags go to the nearest drag receiver of the pressed element: begin once the pointer has
// moved a few pixels with the button held, drag on every movement, end on release.
class DragBeginHandler {
  public:
    virtual ~DragBeginHandler() = default;
    virtual void onDragBegin(const PointerEvent& e) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEvent& e) = 0;
};

class DragEndHandler {
  public:
    virtual ~DragEndHandler() = default;
    virtual void onDragEnd(const PointerEvent& e) = 0;
};

// The element under the pointer when a drag is released.
class DropHandler {
  public:
    virtual ~DropHandler() = default;
    virtual void onDrop(const PointerEvent& e) = 0;
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEvent& e) = 0;
};

// The selected object changed to or away from this one.
class SelectHandler {
  public:
    virtual ~SelectHandler() = default;
    virtual void onSelected() = 0;
};

class DeselectHandler {
  public:
    virtual ~DeselectHandler() = default;
    virtual void onDeselected() = 0;
};

}  // namespace altar
