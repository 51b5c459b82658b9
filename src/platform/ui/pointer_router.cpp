/*
 * Turns per-frame pointer input into handler calls. Each frame updates the hover chain first, then
 * runs the three buttons, then the wheel. A button keeps its own state from press to release: the
 * receivers found at the press get the later events, even when the pointer has moved elsewhere.
 * Objects are held through handles between steps, because a handler can destroy them.
 */
#include "platform/ui/pointer_router.h"

#include <algorithm>

#include "platform/ui/pointer_handlers.h"
#include "platform/ui/pointer_routing.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace altar {

using pointer_routing::deliver;
using pointer_routing::findReceiver;

SceneObject* PointerRouter::hovered() const {
    // The chain runs from the hit element outwards, so its front is the innermost object.
    return hoverChain_.empty() ? nullptr : hoverChain_.front().get();
}

PointerEvent PointerRouter::makeEvent(const Frame& frame, SceneObject* hit, int button) const {
    PointerEvent e;
    e.button = static_cast<PointerButton>(button);
    e.position = frame.position;
    e.pressPosition = buttons_[static_cast<std::size_t>(button)].pressPosition;
    // The first frame has no earlier position to compare with, so it reports no movement. The
    // canvas-unit delta depends on the receiver and stays at its default here.
    e.screenDelta = hasLastPosition_ ? frame.position - lastPosition_ : Vec2{};
    e.hitObject = hit;
    return e;
}

void PointerRouter::process(const Frame& frame, SceneObject* hitObject, UiSystem& ui) {
    // Handlers may destroy anything, the element under the pointer included; every step
    // re-reads it through its handle.
    const Handle<SceneObject> hit(hitObject);
    updateHover(frame, hit.get());
    for (int b = 0; b < 3; ++b) {
        processButton(b, frame, hit, ui);
    }
    if (frame.scroll.x != 0 || frame.scroll.y != 0) {
        PointerEvent e = makeEvent(frame, hit.get(), 0);
        e.scrollDelta = frame.scroll;
        deliver<ScrollHandler>(findReceiver<ScrollHandler>(hit.get()), e,
                               [](ScrollHandler& h, const PointerEvent& ev) { h.onScroll(ev); });
    }
    // Stored last, so that events made earlier in the frame measure movement from the previous
    // frame's position.
    lastPosition_ = frame.position;
    hasLastPosition_ = true;
}

void PointerRouter::updateHover(const Frame& frame, SceneObject* hit) {
    std::vector<Handle<SceneObject>> chain;
    for (SceneObject* o = hit; o != nullptr; o = o->parent()) {
        chain.emplace_back(o);
    }
    const PointerEvent e = makeEvent(frame, hit, 0);
    const auto contains = [](const std::vector<Handle<SceneObject>>& list,
                             const Handle<SceneObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    const auto previous = std::move(hoverChain_);
    // Replaced before any handler runs, so hovered() called from a handler already gives the new
    // element. The loops below use local lists and are not disturbed.
    hoverChain_ = chain;
    for (const auto& h : previous) {
        // Objects in both chains hear nothing: moving between two children of one panel sends an
        // exit to the first and an enter to the second, but neither to the panel. All exits come
        // before the enters.
        if (!contains(chain, h)) {
            deliver<PointerExitHandler>(
                h.get(), e,
                [](PointerExitHandler& r, const PointerEvent& ev) { r.onPointerExit(ev); });
        }
    }
    for (const auto& h : chain) {
        if (!contains(previous, h)) {
            deliver<PointerEnterHandler>(
                h.get(), e,
                [](PointerEnterHandler& r, const PointerEvent& ev) { r.onPointerEnter(ev); });
        }
    }
}

void PointerRouter::processButton(int index, const Frame& frame, const Handle<SceneObject>& hit,
                                  UiSystem& ui) {
    ButtonState& st = buttons_[static_cast<std::size_t>(index)];
    const std::size_t i = static_cast<std::size_t>(index);
    const Vec2 pos = frame.position;

    if (frame.wentDown[i]) {
        // Drops whatever an earlier press left behind if its release was not seen.
        st = {};
        st.pressed = true;
        st.pressPosition = pos;
        st.lastPosition = pos;
        // The three receivers are searched separately and may be different objects, such as a
        // button for the click and a scroll view around it for the drag.
        st.downReceiver = findReceiver<PointerDownHandler>(hit.get());
        st.clickReceiver = findReceiver<PointerClickHandler>(hit.get());
        st.dragReceiver = findReceiver<DragHandler>(hit.get());
        if (index == 0) {
            SceneObject* selectable = findReceiver<Selectable>(hit.get());
            const Selectable* s =
                selectable != nullptr ? selectable->getComponent<Selectable>() : nullptr;
            // A left press on something that is not selectable, or not interactable, clears the
            // selection.
            ui.setSelected(s != nullptr && s->isInteractable() ? selectable : nullptr);
        }
        PointerEvent e = makeEvent(frame, hit.get(), index);
        e.pressedObject = st.clickReceiver ? st.clickReceiver : st.downReceiver;
        deliver<PointerDownHandler>(
            st.downReceiver.get(), e,
            [](PointerDownHandler& h, const PointerEvent& ev) { h.onPointerDown(ev); });
    }

    // A press sets lastPosition to the current position, so no drag can begin in the same frame.
    if (st.pressed && pos != st.lastPosition) {
        SceneObject* drag = st.dragReceiver.get();
        // Distance is measured from the press, so slow movement adds up over frames. With a
        // threshold of 5, a press at (10, 10) starts dragging at (13, 14).
        if (!st.dragging && drag != nullptr &&
            (pos - st.pressPosition).length() >= dragThreshold_) {
            st.dragging = true;
            SceneObject* press = st.downReceiver ? st.downReceiver.get() : st.clickReceiver.get();
            // When one object takes both the press and the drag, its receivers are kept, and a
            // release over it still counts as a click.
            if (press != drag) {
                // Dragging something else (a scroll view under a button) ends the press.
                PointerEvent up = makeEvent(frame, hit.get(), index);
                up.pressedObject = press;
                deliver<PointerUpHandler>(
                    st.downReceiver.get(), up,
                    [](PointerUpHandler& h, const PointerEvent& ev) { h.onPointerUp(ev); });
                // With both receivers cleared, the later release sends neither a second up nor a
                // click.
                st.downReceiver.reset();
                st.clickReceiver.reset();
            }
            PointerEvent e = makeEvent(frame, hit.get(), index);
            e.dragging = true;
            e.dragObject = drag;
            // The begin event carries no movement; the drag event right after it reports it.
            e.screenDelta = {};
            deliver<DragBeginHandler>(
                drag, e, [](DragBeginHandler& h, const PointerEvent& ev) { h.onDragBegin(ev); });
            // The first drag step covers the whole way from the press, so what is dragged
            // stays under the pointer.
            e.screenDelta = pos - st.pressPosition;
            deliver<DragHandler>(st.dragReceiver.get(), e,
                                 [](DragHandler& h, const PointerEvent& ev) { h.onDrag(ev); });
        } else if (st.dragging) {
            PointerEvent e = makeEvent(frame, hit.get(), index);
            e.dragging = true;
            e.dragObject = st.dragReceiver;
            e.screenDelta = pos - st.lastPosition;
            deliver<DragHandler>(st.dragReceiver.get(), e,
                                 [](DragHandler& h, const PointerEvent& ev) { h.onDrag(ev); });
        }
        st.lastPosition = pos;
    }

    // Runs after the press step, so a press and release within one frame still gives a down, an up
    // and a click. A release without a known press is ignored.
    if (frame.wentUp[i] && st.pressed) {
        PointerEvent e = makeEvent(frame, hit.get(), index);
        e.pressedObject = st.clickReceiver ? st.clickReceiver : st.downReceiver;
        e.dragging = st.dragging;
        e.dragObject = st.dragReceiver;
        e.screenDelta = {};
        deliver<PointerUpHandler>(
            st.downReceiver.get(), e,
            [](PointerUpHandler& h, const PointerEvent& ev) { h.onPointerUp(ev); });
        SceneObject* click = st.clickReceiver.get();
        // The search is repeated at the release: ending on another child of the same button still
        // clicks, ending outside it does not.
        if (click != nullptr && findReceiver<PointerClickHandler>(e.hitObject.get()) == click) {
            deliver<PointerClickHandler>(
                click, e,
                [](PointerClickHandler& h, const PointerEvent& ev) { h.onPointerClick(ev); });
        }
        if (st.dragging) {
            // The drop comes before the drag end, so the target can act while the dragged object
            // has not yet been told that the drag is over.
            deliver<DropHandler>(findReceiver<DropHandler>(e.hitObject.get()), e,
                                 [](DropHandler& h, const PointerEvent& ev) { h.onDrop(ev); });
            deliver<DragEndHandler>(
                st.dragReceiver.get(), e,
                [](DragEndHandler& h, const PointerEvent& ev) { h.onDragEnd(ev); });
        }
        // Cleared after the last handler, since the calls above still read the receivers.
        st = {};
    }
}

}  // namespace altar
