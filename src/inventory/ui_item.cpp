/*
 * Shows an item's sprite and lets the pointer drag it. onCreate caches the components the handlers
 * use; a drag then runs from onDragBegin through onDrag to onDragEnd, with the shared UI_ItemDrag
 * shown at the start and hidden at the end.
 */
#include "inventory/ui_item.h"

#include "inventory/item_assets.h"
#include "inventory/ui_item_drag.h"
#include "platform/log/log.h"

namespace altar {

void UI_Item::onCreate() {
    rectTransform = getComponent<RectTransform>();
    canvasGroup = getComponent<CanvasGroup>();
    canvas = Canvas::rootOf(object());
    if (SceneObject* child = object().childByName("image")) {
        image = child->getComponent<Image>();
    }
    // An item already set on the component gets its sprite here, after image has been looked up;
    // any earlier, SetSprite would find no picture to change.
    if (item) {
        SetItem(item);
    }
}

void UI_Item::onPointerDown(const PointerEvent&) {
    log().info("clicked on" + (item ? item->ToString() : std::string()));
}

void UI_Item::onDragBegin(const PointerEvent&) {
    if (CanvasGroup* group = canvasGroup.get()) {
        group->alpha = 0.5f;
        group->blocksRaycasts = false;
    }
    if (UI_ItemDrag* drag = UI_ItemDrag::Instance.get()) {
        drag->Show(item);
    } else {
        log().error("UI_Item '" + object().path() + "': no UI_ItemDrag to show");
    }
}

void UI_Item::onDrag(const PointerEvent& e) {
    // The event's delta is already the pointer's movement in this canvas's units.
    if (RectTransform* rect = rectTransform.get()) {
        rect->setAnchoredPosition(rect->effectiveAnchoredPosition() + e.delta);
    }
}

void UI_Item::onDragEnd(const PointerEvent&) {
    if (CanvasGroup* group = canvasGroup.get()) {
        // Alpha returns to full, whatever it was before the drag; the icon's position is left
        // where the drag ended.
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    if (UI_ItemDrag* drag = UI_ItemDrag::Instance.get()) {
        drag->Hide();
    } else {
        log().error("UI_Item '" + object().path() + "': no UI_ItemDrag to hide");
    }
}

void UI_Item::SetSprite(const Sprite* sprite) {
    if (Image* picture = image.get()) {
        picture->sprite = sprite;
    }
}

void UI_Item::SetItem(const std::shared_ptr<Item>& newItem) {
    // The item is kept even when no sprite can be fetched. A null item leaves the former sprite in
    // place.
    item = newItem;
    if (!ItemAssets::Instance) {
        log().error("UI_Item '" + object().path() + "': no ItemAssets for the item's sprite");
        return;
    }
    if (item) {
        SetSprite(item->GetSprite());
    }
}

}  // namespace altar
