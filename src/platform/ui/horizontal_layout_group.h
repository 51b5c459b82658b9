#pragma once

#include "platform/ui/linear_layout_group.h"

namespace altar {

// Children side by side, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
  public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}

    template <class F>
    static void describe(F& f) {
        LinearLayoutGroup::describe(f);
    }
};

}  // namespace altar
