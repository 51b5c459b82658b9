/*
 * Sizes and places children in a grid of equal cells. Both passes take their column count from
 * columnsFor and derive the rows from it, so the fitted height matches the rows that are later
 * placed. The cell size comes from the group, so the children's own sizes play no part.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace altar {

int GridLayoutGroup::columnsFor(int count, float innerWidth) const {
    if (count <= 0) {
        // At least 1 even for an empty group, because callers divide by the result.
        return 1;
    }
    int columns = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up so that the children need no more than the wanted rows: 7 children in 3
            // rows take 3 columns.
            columns = (count + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // The last column needs no spacing after it, so one spacing is added to the width
            // first: 320 wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
            columns = step > 0 ? static_cast<int>(std::floor((innerWidth + spacing.x) / step)) : 1;
            columns = std::max(1, columns);
            break;
        }
    }
    // Empty columns would widen the block and push the alignment off.
    return std::min(columns, count);
}

void GridLayoutGroup::fitToChildren() {
    if (!resizeToFit) {
        return;
    }
    auto* own = getComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const int count = static_cast<int>(layoutChildren().size());
    const float innerWidth = own->width() - padding.left - padding.right;
    const int columns = columnsFor(count, innerWidth);
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    // An empty group shrinks to its padding, without a negative spacing term.
    const float height = rows == 0 ? 0 : rows * cellSize.y + (rows - 1) * spacing.y;
    own->setHeight(padding.top + height + padding.bottom);
}

void GridLayoutGroup::arrange() {
    auto* own = getComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    const auto children = layoutChildren();
    const int count = static_cast<int>(children.size());
    if (count == 0) {
        return;
    }
    const UiRect r = own->rect();
    const Vec2 inner{r.width - padding.left - padding.right,
                     r.height - padding.top - padding.bottom};
    const int columns = columnsFor(count, inner.x);
    const int rows = (count + columns - 1) / columns;
    const Vec2 block{columns * cellSize.x + (columns - 1) * spacing.x,
                     rows * cellSize.y + (rows - 1) * spacing.y};
    const Vec2 share = alignmentShare();
    // A block larger than the inner area makes the free space negative, so centred or
    // right-aligned blocks spill over the left padding.
    const float startX = padding.left + (inner.x - block.x) * share.x;
    const float startY = padding.top + (inner.y - block.y) * share.y;
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        place(*children[static_cast<std::size_t>(i)], startX + column * (cellSize.x + spacing.x),
              startY + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace altar
