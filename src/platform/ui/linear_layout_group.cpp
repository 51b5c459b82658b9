/*
 * Lays children out along one axis, chosen by vertical_. Fitting sets the group's length on that
 * axis to the children plus spacing and padding; arranging measures the children again, then
 * places them one after another with a moving cursor.
 */
#include "platform/ui/linear_layout_group.h"

#include "platform/core/scene_object.h"

namespace altar {

void LinearLayoutGroup::fitToChildren() {
    if (!resizeToFit) {
        return;
    }
    auto* own = getComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const auto children = layoutChildren();
    float total = 0;
    for (const RectTransform* c : children) {
        total += vertical_ ? c->height() : c->width();
    }
    // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
    if (children.size() > 1) {
        total += spacing * static_cast<float>(children.size() - 1);
    }
    if (vertical_) {
        own->setHeight(padding.top + total + padding.bottom);
    } else {
        own->setWidth(padding.left + total + padding.right);
    }
}

void LinearLayoutGroup::arrange() {
    auto* own = getComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const auto children = layoutChildren();
    const UiRect r = own->rect();
    const Vec2 inner{r.width - padding.left - padding.right,
                     r.height - padding.top - padding.bottom};

    // Sizes are gathered before anything is placed, because the starting cursor depends on their
    // total.
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float total = 0;
    for (const RectTransform* c : children) {
        Vec2 s = c->size();
        // Only the size across the row or column is replaced; the total along it still comes from
        // the children.
        if (stretchChildren) {
            (vertical_ ? s.x : s.y) = vertical_ ? inner.x : inner.y;
        }
        sizes.push_back(s);
        total += vertical_ ? s.y : s.x;
    }
    if (children.size() > 1) {
        total += spacing * static_cast<float>(children.size() - 1);
    }

    const Vec2 share = alignmentShare();
    // Three children 50 wide with spacing 10 total 170; centred in an inner width of 300 they
    // start 65 after the left padding.
    float cursor = vertical_ ? padding.top + (inner.y - total) * share.y
                             : padding.left + (inner.x - total) * share.x;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        if (vertical_) {
            // Across the layout each child is aligned by itself; a stretched child leaves no free
            // space here, so it starts at the padding.
            place(*children[i], padding.left + (inner.x - s.x) * share.x, cursor, s);
            cursor += s.y + spacing;
        } else {
            place(*children[i], cursor, padding.top + (inner.y - s.y) * share.y, s);
            cursor += s.x + spacing;
        }
    }
}

}  // namespace altar
