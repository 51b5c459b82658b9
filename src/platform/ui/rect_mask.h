#pragma once

#include "platform/core/component.h"

namespace altar {

// Clips everything below its element to the element's rectangle, for drawing and for pointer
// hits alike: the viewport of a scrolling list, so rows scrolled out of view neither show
// nor catch clicks.
class RectMask : public Component {
  public:
    template <class F>
    static void describe(F&) {}
};

}  // namespace altar
