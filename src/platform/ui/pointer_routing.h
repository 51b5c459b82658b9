#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_event.h"

namespace altar::pointer_routing {

// The nearest object from `from` up through its ancestors with an enabled component
// implementing H, or nullptr.
template <class H>
SceneObject* findReceiver(SceneObject* from) {
    for (SceneObject* o = from; o != nullptr; o = o->parent()) {
        if (!o->activeInHierarchy()) {
            continue;
        }
        for (H* h : o->getComponents<H>()) {
            if (auto* c = dynamic_cast<Component*>(h); c != nullptr && c->isActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

// Calls every enabled H of `target`. Objects inside a group that is not interactable receive
// nothing unless `evenIfNotInteractable`. The event's deltas are turned into the units of the
// receiver's canvas.
template <class H, class Call>
void deliver(SceneObject* target, PointerEvent event, Call call,
             bool evenIfNotInteractable = false) {
    if (target == nullptr || target->isDestroyed() || !target->activeInHierarchy()) {
        return;
    }
    if (!evenIfNotInteractable && !CanvasGroup::allowsInteraction(*target)) {
        return;
    }
    if (const Canvas* canvas = Canvas::rootOf(*target)) {
        const float s = canvas->scaleFactor();
        event.canvasScale = s;
        event.delta = {event.screenDelta.x / s, -event.screenDelta.y / s};
    }
    std::vector<Handle<Component>> receivers;
    for (H* h : target->getComponents<H>()) {
        receivers.emplace_back(dynamic_cast<Component*>(h));
    }
    for (const auto& r : receivers) {
        Component* c = r.get();
        if (c != nullptr && c->isActiveAndEnabled()) {
            call(*dynamic_cast<H*>(c), event);
        }
    }
}

}  // namespace altar::pointer_routing
