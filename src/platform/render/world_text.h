#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"

namespace altar {

// A text label in the world, facing the screen at its object's position: a count over an item
// lying on the ground, a name over a figure. Its size is in world units, so it shrinks with
// distance like everything else.
class WorldText : public Component {
  public:
    std::string text;
    float characterSize = 0.3f;  // world units of one line's height
    Color color = Color::white();
    int sortingOrder = 5;

    template <class F>
    static void describe(F& f) {
        f.field("text", &WorldText::text);
        f.field("characterSize", &WorldText::characterSize);
        f.field("color", &WorldText::color);
        f.field("sortingOrder", &WorldText::sortingOrder);
    }
};

}  // namespace altar
