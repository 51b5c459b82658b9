/*
 * Answers what an element may do and how opaque it is by walking from the element to the top of
 * its tree and folding in the groups on the way. With no enabled group the answers are true, true
 * and 1.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/scene_object.h"

namespace altar {

namespace {
template <class Visit>
void forEachGroup(const SceneObject& object, Visit visit) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        for (CanvasGroup* g : o->getComponents<CanvasGroup>()) {
            if (g->enabled()) {
                visit(*g);
            }
        }
    }
}
}  // namespace

bool CanvasGroup::allowsInteraction(const SceneObject& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::allowsHits(const SceneObject& object) {
    bool allowed = true;
    forEachGroup(object, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

float CanvasGroup::alphaAt(const SceneObject& object) {
    float a = 1;
    // Two nested groups at 0.5 leave 0.25.
    forEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

}  // namespace altar
