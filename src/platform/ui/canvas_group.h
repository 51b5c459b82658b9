#pragma once

#include "platform/core/component.h"

namespace altar {

class SceneObject;

// Controls a whole subtree of the user interface at once: its opacity, whether its elements
// react to the pointer, and whether they catch pointer hits at all. Groups nest: opacities
// multiply, and any group that is not interactable or does not block makes its whole
// subtree so.
//
// Opacity only changes what is drawn: a group at alpha 0 still catches hits unless
// `blocksRaycasts` is false as well.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    // Elements below react to the pointer (a non-interactable group swallows their events).
    bool interactable = true;
    // Elements below catch pointer hits; when false, hits go through to what lies beneath.
    bool blocksRaycasts = true;

    template <class F>
    static void describe(F& f) {
        f.field("alpha", &CanvasGroup::alpha);
        f.field("interactable", &CanvasGroup::interactable);
        f.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // The combined state of every enabled group on `object` and its ancestors.
    static bool allowsInteraction(const SceneObject& object);
    static bool allowsHits(const SceneObject& object);
    static float alphaAt(const SceneObject& object);
};

}  // namespace altar
