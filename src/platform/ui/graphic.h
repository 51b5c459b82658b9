#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/render/draw_list.h"

namespace altar {

// What the user-interface system draws for an element, and where pointer hits land.
// Images and texts are graphics; an element without a graphic is invisible to the pointer.
class Graphic : public Component {
  public:
    Color color = Color::white();
    // Catches pointer hits over its rectangle.
    bool raycastTarget = true;

    template <class F>
    static void describe(F& f) {
        f.field("color", &Graphic::color);
        f.field("raycastTarget", &Graphic::raycastTarget);
    }

    // Keeps the colour, sets the opacity.
    void setAlpha(float alpha) { color.a = alpha; }

    // Appends this graphic's draw commands for the given screen rectangle; `tint` already
    // holds the control's state colour and the groups' opacity.
    virtual void draw(DrawList& list, const ScreenRect& rect, Color tint,
                      float pixelsPerUnit) const = 0;
};

}  // namespace altar
