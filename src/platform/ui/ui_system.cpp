/*
 * Turns the root canvases into a draw list and a list of hit areas in one recursive walk, then
 * answers pointer questions from the hit areas. A refresh sorts the canvases, collects the tints
 * of controls, fits layout groups from the leaves up, and then places, draws and records elements
 * from the root down. The input hook refreshes without drawing, so the pointer is tested against
 * current positions; the render hook rebuilds both lists.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/pointer_routing.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout_listener.h"
#include "platform/world/world.h"

namespace altar {

void UiSystem::onInput(World& world) {
    // This empties the draw list too; onRender fills it again later in the frame.
    refresh(world, false);
    Input* input = world.service<Input>();
    if (input == nullptr) {
        uiUnderPointer_ = false;
        return;
    }
    input->latch(world.time().frameCount);
    PointerRouter::Frame frame;
    frame.position = input->mousePosition();
    for (int b = 0; b < 3; ++b) {
        frame.wentDown[static_cast<std::size_t>(b)] = input->mouseWentDown(b);
        frame.wentUp[static_cast<std::size_t>(b)] = input->mouseWentUp(b);
    }
    frame.scroll = input->scrollDelta();
    SceneObject* hit = hitTest(frame.position);
    uiUnderPointer_ = hit != nullptr;
    router_.process(frame, hit, *this);
}

void UiSystem::onSceneLoaded(World& world) {
    refresh(world, true);
}

void UiSystem::onRender(World& world) {
    refresh(world, true);
}

void UiSystem::refresh(World& world, bool draw) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findAll<Canvas>()) {
        if (c->enabled() && c->isRoot()) {
            canvases.push_back(c);
        }
    }
    // The sort has to be stable: canvases with equal orders keep the order findAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    // The keys are raw pointers, so the map is rebuilt on each refresh and must be complete before
    // the walk looks graphics up in it.
    tints_.clear();
    for (Selectable* s : world.findAll<Selectable>()) {
        if (s->isActiveAndEnabled()) {
            if (const Graphic* g = s->tintedGraphic()) {
                tints_[g] = s->tint();
            }
        }
    }

    drawList_.clear();
    hits_.clear();
    for (Canvas* c : canvases) {
        // Fitting comes before placing, because the walk below derives a child's rectangle from
        // its parent's.
        fitPass(c->object());
        layoutAndDraw(c->object(), c->placement(), WalkState{}, true, draw);
    }
}

void UiSystem::fitPass(SceneObject& object) {
    for (const auto& child : object.children()) {
        if (child->activeSelf()) {
            fitPass(*child);
        }
    }
    for (LayoutGroup* g : object.getComponents<LayoutGroup>()) {
        if (g->enabled()) {
            g->fitToChildren();
        }
    }
}

void UiSystem::layoutAndDraw(SceneObject& object, const RectPlacement& parent,
                             const WalkState& inherited, bool isRoot, bool draw) {
    if (!object.activeInHierarchy()) {
        return;
    }
    WalkState state = inherited;
    RectTransform* rt = object.getComponent<RectTransform>();
    if (isRoot) {
        // A root canvas supplies its own placement, so its RectTransform is not consulted here.
        state.placement = parent;
    } else if (rt != nullptr) {
        rt->syncTransform(parent);
        state.placement = rt->placeIn(parent);
    } else {
        state.placement = parent;
    }

    // Alphas multiply down the tree (0.5 inside 0.5 gives 0.25), and once one group stops
    // blocking, nothing below it can block again.
    for (CanvasGroup* g : object.getComponents<CanvasGroup>()) {
        if (g->enabled()) {
            state.alpha *= g->alpha;
            state.blocks = state.blocks && g->blocksRaycasts;
        }
    }

    // Controls keep their parts in step, then groups place the children.
    for (UiLayoutListener* l : object.getComponents<UiLayoutListener>()) {
        // The listener interface is not a Component, so the cast across is what gives access to
        // the enabled state.
        if (auto* c = dynamic_cast<Component*>(l); c != nullptr && c->isActiveAndEnabled()) {
            l->onUiLayout();
        }
    }
    for (LayoutGroup* g : object.getComponents<LayoutGroup>()) {
        if (g->enabled()) {
            g->arrange();
        }
    }

    // The placement was computed before the listeners and groups ran, so a change they make to
    // this element's own rectangle shows at the next refresh, while changes to children count at
    // once.
    const ScreenRect rect = state.placement.screenRect();
    const float pixelsPerUnit = std::abs(state.placement.frame.scale.y);
    for (Graphic* g : object.getComponents<Graphic>()) {
        if (!g->enabled()) {
            continue;
        }
        // Zero alpha skips the drawing alone; the hit area below is still recorded, so an
        // invisible graphic can catch the pointer.
        if (draw && state.alpha > 0) {
            Color tint = Color::white();
            if (auto it = tints_.find(g); it != tints_.end()) {
                tint = it->second;
            }
            tint.a *= state.alpha;
            if (!state.clipped) {
                g->draw(drawList_, rect, tint, pixelsPerUnit);
            } else {
                // Graphics know nothing of clipping: they draw into a temporary list, and the clip
                // is stamped on each command as it is copied over.
                DrawList own;
                g->draw(own, rect, tint, pixelsPerUnit);
                for (DrawCommand c : own.commands()) {
                    c.clipped = true;
                    c.clip = state.clip;
                    drawList_.add(std::move(c));
                }
            }
        }
        if (g->raycastTarget && state.blocks) {
            hits_.push_back({Handle<SceneObject>(&object), rect, state.clipped, state.clip});
        }
    }

    // The mask takes effect after this element's own graphics, so it clips just the children.
    // Nested masks intersect: x from 0 to 100 and from 50 to 150 leaves 50 to 100.
    if (object.getComponent<RectMask>() != nullptr && object.getComponent<RectMask>()->enabled()) {
        state.clip = state.clipped ? intersect(state.clip, rect) : rect;
        state.clipped = true;
    }
    // Children may be added or removed by layout listeners; walk by index.
    for (int i = 0; i < object.childCount(); ++i) {
        layoutAndDraw(*object.child(i), state.placement, state, false, draw);
    }
}

SceneObject* UiSystem::hitTest(Vec2 p) const {
    // Areas were recorded in drawing order, so walking backwards meets the topmost one first.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (!it->rect.contains(p) || (it->clipped && !it->clip.contains(p))) {
            continue;
        }
        SceneObject* o = it->object.get();
        if (o != nullptr && o->activeInHierarchy()) {
            return o;
        }
    }
    return nullptr;
}

void UiSystem::setSelected(SceneObject* object) {
    SceneObject* previous = selected_.get();
    if (previous == object) {
        return;
    }
    // Stored before the handlers run, so a handler that asks for the selection sees the new
    // object, and selecting that same object again returns at once.
    selected_ = object;
    using pointer_routing::deliver;
    deliver<DeselectHandler>(
        previous, PointerEvent{}, [](DeselectHandler& h, const PointerEvent&) { h.onDeselected(); },
        true);
    deliver<SelectHandler>(
        object, PointerEvent{}, [](SelectHandler& h, const PointerEvent&) { h.onSelected(); },
        true);
}

}  // namespace altar
