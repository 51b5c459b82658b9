/*
 * Picks one of two sprites from a flag and puts it on an image, once at creation and again after
 * each flip.
 */
#include "level/sprite_swapper.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace altar {

void SpriteSwapper::onCreate() {
    if (!targetImage) {
        targetImage = getComponent<Image>();
    }
    // Without an image, SwapSprite still flips the flag but show() changes nothing.
    if (!targetImage) {
        log().error("SpriteSwapper on '" + object().path() + "' has no image to show its sprites");
        return;
    }
    show();
}

void SpriteSwapper::SwapSprite() {
    swapped = !swapped;
    show();
}

void SpriteSwapper::show() {
    if (Image* image = targetImage.get()) {
        image->sprite = swapped ? disabledSprite : enabledSprite;
    }
}

}  // namespace altar
