#pragma once

#include "platform/content/sprite.h"
#include "platform/ui/graphic.h"

namespace altar {

// A picture or a plain coloured rectangle filling its element. `fillAmount` below 1 shows
// only part of it (a progress bar, a radial timer), growing from the fill origin.
class Image : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    bool preserveAspect = false;

    template <class F>
    static void describe(F& f) {
        Graphic::describe(f);
        f.field("sprite", &Image::sprite);
        f.field("fillAmount", &Image::fillAmount);
        f.field("fillMethod", &Image::fillMethod);
        f.field("fillOrigin", &Image::fillOrigin);
        f.field("preserveAspect", &Image::preserveAspect);
    }

    // Makes the element as large as the sprite's natural size.
    void setNativeSize();

    void draw(DrawList& list, const ScreenRect& rect, Color tint,
              float pixelsPerUnit) const override;
};

}  // namespace altar
