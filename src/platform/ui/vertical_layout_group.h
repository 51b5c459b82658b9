#pragma once

#include "platform/ui/linear_layout_group.h"

namespace altar {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
  public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}

    template <class F>
    static void describe(F& f) {
        LinearLayoutGroup::describe(f);
    }
};

}  // namespace altar
