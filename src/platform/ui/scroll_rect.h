#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_layout_listener.h"

namespace altar {

// A scrolling view: dragging inside it or turning the wheel over it moves its `content`
// (usually a list that lays itself out) behind the `viewport` (its own rectangle when
// empty). Content larger than the viewport is kept covering it; smaller content stays at
// the top left. Put a RectMask on the viewport to hide what lies outside.
class ScrollRect : public Component,
                   public DragBeginHandler,
                   public DragHandler,
                   public DragEndHandler,
                   public ScrollHandler,
                   public UiLayoutListener {
  public:
    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool clampContent = true;
    // Canvas units moved per wheel notch.
    float scrollSensitivity = 20;

    template <class F>
    static void describe(F& f) {
        f.field("content", &ScrollRect::content);
        f.field("viewport", &ScrollRect::viewport);
        f.field("horizontal", &ScrollRect::horizontal);
        f.field("vertical", &ScrollRect::vertical);
        f.field("clampContent", &ScrollRect::clampContent);
        f.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    }

    // The content's anchored position: how far it has been scrolled.
    Vec2 contentOffset() const;
    void setContentOffset(Vec2 offset);
    // Moves the content by a screen distance (pixels, y down), on the allowed axes.
    void scrollByScreen(Vec2 pixels);
    bool isDragging() const { return dragging_; }

    void onDragBegin(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onDragEnd(const PointerEvent& e) override;
    void onScroll(const PointerEvent& e) override;
    void onUiLayout() override;

  private:
    void clamp();
    bool dragging_ = false;
};

}  // namespace altar
