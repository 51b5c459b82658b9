/*
 * Stretches the cover over its parent, then lowers its alpha frame by frame and switches the
 * object off at zero.
 */
#include "arena/ui/ui_black.h"

#include "platform/core/scene_object.h"
#include "platform/time/frame_time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace altar {

void UI_Black::onCreate() {
    if (auto* rect = getComponent<RectTransform>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {};
        rect->sizeDelta = {};
    }
    if (SceneObject* o = object().find("blackImage")) {
        blackImage = o->getComponent<Image>();
    }
    // Resets the field, so an earlier value of color has no effect on the fade.
    color = {0, 0, 0, 1};
    if (Image* image = blackImage.get()) {
        image->color = color;
    }
}

void UI_Black::onUpdate() {
    // A 0.1 s frame takes off 0.2, so alpha goes 1, 0.8, 0.6 and so on.
    color.a -= 2 * time().deltaTime;
    if (Image* image = blackImage.get()) {
        image->color = color;
    }
    if (color.a <= 0) {
        object().setActive(false);
    }
}

}  // namespace altar
