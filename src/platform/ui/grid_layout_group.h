#pragma once

#include "platform/ui/layout_group.h"

namespace altar {

enum class GridConstraint : std::int32_t {
    Flexible = 0,          // as many columns as fit the group's width
    FixedColumnCount = 1,  // `constraintCount` columns
    FixedRowCount = 2,     // `constraintCount` rows
};

// Children in cells of one size, filling rows left to right and rows top to bottom.
// With `resizeToFit` the group's height follows the number of rows.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    template <class F>
    static void describe(F& f) {
        LayoutGroup::describe(f);
        f.field("cellSize", &GridLayoutGroup::cellSize);
        f.field("spacing", &GridLayoutGroup::spacing);
        f.field("constraint", &GridLayoutGroup::constraint);
        f.field("constraintCount", &GridLayoutGroup::constraintCount);
    }

    void fitToChildren() override;
    void arrange() override;

    // Columns used for `count` children in a group `innerWidth` wide.
    int columnsFor(int count, float innerWidth) const;
};

}  // namespace altar
