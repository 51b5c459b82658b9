#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

namespace altar {

class Image;

// A full-screen black cover that fades out over 0.5 s of game time (so it waits while the
// game is paused), then hides.
class UI_Black : public Component {
  public:
    Handle<Image> blackImage;
    Color color{0, 0, 0, 1};

    template <class F>
    static void describe(F& f) {
        f.field("color", &UI_Black::color);
    }

    void onCreate() override;
    void onUpdate() override;
};

}  // namespace altar
