#pragma once

#include "platform/content/sprite.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"

namespace altar {

// A popup kit button's two looks: the image on its object shows `enabledSprite` until a swap
// and `disabledSprite` after it; each swap shows the other one.
class SpriteSwapper : public Component {
  public:
    const Sprite* enabledSprite = nullptr;
    const Sprite* disabledSprite = nullptr;
    Handle<Image> targetImage;  // the image on the same object when none is authored
    bool swapped = false;       // showing disabledSprite

    template <class F>
    static void describe(F& f) {
        f.field("enabledSprite", &SpriteSwapper::enabledSprite);
        f.field("disabledSprite", &SpriteSwapper::disabledSprite);
        f.field("targetImage", &SpriteSwapper::targetImage);
        f.field("swapped", &SpriteSwapper::swapped);
        f.action("SwapSprite", &SpriteSwapper::SwapSprite);
    }

    void onCreate() override;
    void SwapSprite();

  private:
    void show();
};

}  // namespace altar
