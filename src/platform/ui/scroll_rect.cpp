/*
 * Scrolls by changing the anchored position of `content`, then pulls it back so that it keeps
 * covering the view. Drags, wheel turns and direct offsets all end in `clamp`, which also runs at
 * layout. Distances are compared in screen pixels and converted to the content parent's units just
 * before they are applied.
 */
#include "platform/ui/scroll_rect.h"

#include "platform/core/scene_object.h"

namespace altar {

namespace {
// Pixels → units of the content's parent, per axis (the frame's y scale is negative).
Vec2 toParentUnits(const RectTransform& content, Vec2 pixels) {
    // The parent's frame is used because anchored positions are measured in its units. With a y
    // scale of -2, 10 pixels down become -5 units; a zero scale yields no movement instead of a
    // division by zero.
    const UiFrame f = RectTransform::parentPlacementOf(content.object()).frame;
    return {f.scale.x != 0 ? pixels.x / f.scale.x : 0, f.scale.y != 0 ? pixels.y / f.scale.y : 0};
}
}  // namespace

Vec2 ScrollRect::contentOffset() const {
    const RectTransform* c = content.get();
    return c != nullptr ? c->effectiveAnchoredPosition() : Vec2{};
}

void ScrollRect::setContentOffset(Vec2 offset) {
    if (RectTransform* c = content.get()) {
        c->setAnchoredPosition(offset);
        clamp();
    }
}

void ScrollRect::scrollByScreen(Vec2 pixels) {
    RectTransform* c = content.get();
    if (c == nullptr) {
        return;
    }
    if (!horizontal) {
        pixels.x = 0;
    }
    if (!vertical) {
        pixels.y = 0;
    }
    c->setAnchoredPosition(c->effectiveAnchoredPosition() + toParentUnits(*c, pixels));
    clamp();
}

void ScrollRect::clamp() {
    RectTransform* c = content.get();
    if (c == nullptr || !clampContent) {
        return;
    }
    const RectTransform* v = viewport.get();
    const ScreenRect view =
        v != nullptr ? v->screenRect() : RectTransform::placementOf(object()).screenRect();
    // Read after the caller has moved the content; the rectangle is computed afresh, so it already
    // includes that move.
    const ScreenRect r = c->screenRect();
    Vec2 shift;
    if (horizontal) {
        if (r.width <= view.width) {
            // Content that fits is pinned to the view's left edge.
            shift.x = view.x - r.x;
        } else if (r.x > view.x) {
            shift.x = view.x - r.x;
        } else if (r.x + r.width < view.x + view.width) {
            // Closes a gap at the far edge: a view from 100 to 300 and content from 20 to 270 give
            // a shift of 30.
            shift.x = view.x + view.width - (r.x + r.width);
        }
    }
    if (vertical) {
        if (r.height <= view.height) {
            shift.y = view.y - r.y;
        } else if (r.y > view.y) {
            shift.y = view.y - r.y;
        } else if (r.y + r.height < view.y + view.height) {
            shift.y = view.y + view.height - (r.y + r.height);
        }
    }
    if (shift.x != 0 || shift.y != 0) {
        c->setAnchoredPosition(c->effectiveAnchoredPosition() + toParentUnits(*c, shift));
    }
}

void ScrollRect::onDragBegin(const PointerEvent& e) {
    if (e.button == PointerButton::Left) {
        dragging_ = true;
    }
}

void ScrollRect::onDrag(const PointerEvent& e) {
    if (e.button == PointerButton::Left) {
        // The delta is taken in pixels because `scrollByScreen` does the unit conversion itself.
        scrollByScreen(e.screenDelta);
    }
}

void ScrollRect::onDragEnd(const PointerEvent& e) {
    if (e.button == PointerButton::Left) {
        dragging_ = false;
    }
}

void ScrollRect::onScroll(const PointerEvent& e) {
    // Rolling the wheel away from the player brings earlier content into view, so the
    // content moves down the screen; `scrollSensitivity` is in canvas units.
    scrollByScreen(Vec2{-e.scrollDelta.x, e.scrollDelta.y} * scrollSensitivity * e.canvasScale);
}

void ScrollRect::onUiLayout() {
    // Content or viewport may have changed size since the last scroll, so the limits are applied
    // again.
    clamp();
}

}  // namespace altar
