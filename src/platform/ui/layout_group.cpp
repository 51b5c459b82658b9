/*
 * Shared steps of the layouts: collecting the children to place, positioning one of them, and
 * turning the alignment into shares of free space.
 */
#include "platform/ui/layout_group.h"

#include "platform/core/scene_object.h"

namespace altar {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : object().children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (auto* rt = child->getComponent<RectTransform>()) {
            out.push_back(rt);
        }
    }
    return out;
}

void LayoutGroup::place(RectTransform& child, float left, float top, Vec2 size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The position is that of the pivot, with y upwards from the top edge: a 100 x 40 child with a
    // centred pivot at left 10, top 20 gets (60, -40).
    child.setAnchoredPosition(
        {left + child.pivot.x * size.x, -(top + (1 - child.pivot.y) * size.y)});
}

Vec2 LayoutGroup::alignmentShare() const {
    const int index = static_cast<int>(childAlignment);
    return {0.5f * static_cast<float>(index % 3), 0.5f * static_cast<float>(index / 3)};
}

}  // namespace altar
