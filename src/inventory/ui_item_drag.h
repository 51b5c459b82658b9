/*
 * Declares the drag icon that other components reach through Instance. Show and Hide bracket a
 * drag, and onUpdate keeps the icon at the pointer in between.
 */
#pragma once

#include <memory>

#include "inventory/item.h"
#include "platform/content/sprite.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace altar {

// The one floating icon that follows the pointer while an item is dragged.
class UI_ItemDrag : public Component {
  public:
    static Handle<UI_ItemDrag> Instance;

    Handle<Canvas> canvas;
    Handle<RectTransform> rectTransform;
    Handle<RectTransform> parentRectTransform;
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> image;  // child "image"
    std::shared_ptr<Item> item;

    template <class F>
    static void describe(F&) {}

    void onCreate() override;
    void onUpdate() override { followPointer(); }

    void Show(const std::shared_ptr<Item>& shown);
    // The item and sprite are kept, so GetItem still returns the last item after hiding.
    void Hide() { object().setActive(false); }
    const std::shared_ptr<Item>& GetItem() const { return item; }
    // Changes the item alone; the picture stays as it is until Show or SetSprite.
    void SetItem(const std::shared_ptr<Item>& newItem) { item = newItem; }
    void SetSprite(const Sprite* sprite);

  private:
    void followPointer();
};

}  // namespace altar
