/*
 * Turns an image's settings into a single draw command. The fill is passed on with the command
 * instead of being cut out of the rectangle here, and it applies to the rectangle left after the
 * aspect fit.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace altar {

void Image::setNativeSize() {
    if (sprite == nullptr) {
        return;
    }
    if (auto* rt = getComponent<RectTransform>()) {
        rt->setSize(sprite->pixelSize);
    }
}

void Image::draw(DrawList& list, const ScreenRect& rect, Color tint, float) const {
    ScreenRect shown = rect;
    // The size checks keep the divisions below from meeting zero.
    if (preserveAspect && sprite != nullptr && sprite->pixelSize.x > 0 && sprite->pixelSize.y > 0 &&
        rect.width > 0 && rect.height > 0) {
        // Fit the sprite inside the rectangle, centred, keeping its proportions.
        const float s =
            std::min(rect.width / sprite->pixelSize.x, rect.height / sprite->pixelSize.y);
        // A 200 x 100 sprite in a 100 x 100 rectangle gets s = 0.5, so it is drawn 100 x 50 with
        // 25 free above and below.
        shown.width = sprite->pixelSize.x * s;
        shown.height = sprite->pixelSize.y * s;
        shown.x = rect.x + (rect.width - shown.width) / 2;
        shown.y = rect.y + (rect.height - shown.height) / 2;
    }
    DrawCommand c;
    c.kind = sprite != nullptr ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
    c.rect = shown;
    c.sprite = sprite;
    c.color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    c.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
    c.fillMethod = fillMethod;
    c.fillOrigin = fillOrigin;
    list.add(std::move(c));
}

}  // namespace altar
