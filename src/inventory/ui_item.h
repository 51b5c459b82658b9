#pragma once

#include <memory>

#include "inventory/item.h"
#include "platform/content/shared_codec.h"
#include "platform/content/sprite.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"

namespace altar {

// A draggable item icon. While dragged it fades to half, lets pointer hits through to what
// lies beneath and moves with the pointer; the floating icon shows what is dragged.
class UI_Item : public Component,
                public PointerDownHandler,
                public DragBeginHandler,
                public DragHandler,
                public DragEndHandler {
  public:
    Handle<Canvas> canvas;
    Handle<RectTransform> rectTransform;
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> image;  // child "image"
    std::shared_ptr<Item> item;

    template <class F>
    static void describe(F& f) {
        f.field("item", &UI_Item::item);
    }

    void onCreate() override;

    void onPointerDown(const PointerEvent& e) override;
    void onDragBegin(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onDragEnd(const PointerEvent& e) override;

    void SetSprite(const Sprite* sprite);
    void Hide() { object().setActive(false); }
    void Show() { object().setActive(true); }
    void SetItem(const std::shared_ptr<Item>& newItem);
};

}  // namespace altar
