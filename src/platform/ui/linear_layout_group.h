#pragma once

#include "platform/ui/layout_group.h"

namespace altar {

// Children in one row (horizontal) or one column (vertical), `spacing` apart, each keeping
// its own size; with `stretchChildren` they also fill the group across the row or column.
class LinearLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool stretchChildren = false;

    template <class F>
    static void describe(F& f) {
        LayoutGroup::describe(f);
        f.field("spacing", &LinearLayoutGroup::spacing);
        f.field("stretchChildren", &LinearLayoutGroup::stretchChildren);
    }

    void fitToChildren() override;
    void arrange() override;

  protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

}  // namespace altar
