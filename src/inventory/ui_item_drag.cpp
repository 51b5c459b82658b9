/*
 * Places the floating drag icon and gives it the dragged item's sprite. onCreate publishes the
 * component through Instance and hides its object; Show activates it, and followPointer then moves
 * it on each update.
 */
#include "inventory/ui_item_drag.h"

#include "inventory/item_assets.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace altar {

Handle<UI_ItemDrag> UI_ItemDrag::Instance;

void UI_ItemDrag::onCreate() {
    // The component created last is the one callers reach.
    Instance = this;
    canvas = Canvas::rootOf(object());
    rectTransform = getComponent<RectTransform>();
    canvasGroup = getComponent<CanvasGroup>();
    if (SceneObject* child = object().childByName("image")) {
        image = child->getComponent<Image>();
    }
    if (SceneObject* up = object().parent()) {
        parentRectTransform = up->getComponent<RectTransform>();
    }
    Hide();
}

void UI_ItemDrag::followPointer() {
    RectTransform* self = rectTransform.get();
    RectTransform* area = parentRectTransform.get();
    auto* input = world().service<Input>();
    // Without a parent RectTransform there are no units to convert the pointer into, so the icon
    // stays put.
    if (self == nullptr || area == nullptr || input == nullptr) {
        return;
    }
    // The parent's own units are relative to its pivot, as the local position is.
    self->setLocalPosition(area->screenToLocal(input->mousePosition()));
}

void UI_ItemDrag::Show(const std::shared_ptr<Item>& shown) {
    object().setActive(true);
    item = shown;
    if (!ItemAssets::Instance) {
        log().error("UI_ItemDrag: no ItemAssets for the item's sprite");
    } else if (shown) {
        SetSprite(shown->GetSprite());
    }
    // Placed at once, so the icon does not first appear where the last drag left it.
    followPointer();
}

void UI_ItemDrag::SetSprite(const Sprite* sprite) {
    if (Image* picture = image.get()) {
        picture->sprite = sprite;
    }
}

}  // namespace altar
