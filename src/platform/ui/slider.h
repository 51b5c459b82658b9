#pragma once

#include "platform/ui/listener_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_layout_listener.h"

namespace altar {

// A value between a minimum and a maximum, shown by a fill growing from the left and a
// handle; pressing or dragging along it sets the value under the pointer.
class Slider : public Selectable, public DragHandler, public UiLayoutListener {
  public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Handle<RectTransform> fillRect;    // stretched from the left to the value
    Handle<RectTransform> handleRect;  // placed at the value

    ListenerList<float> onValueChanged;

    template <class F>
    static void describe(F& f) {
        Selectable::describe(f);
        f.field("minValue", &Slider::minValue);
        f.field("maxValue", &Slider::maxValue);
        f.field("value", &Slider::value);
        f.field("wholeNumbers", &Slider::wholeNumbers);
        f.field("fillRect", &Slider::fillRect);
        f.field("handleRect", &Slider::handleRect);
        f.action("SetValue", &Slider::setValue);
    }

    // Clamped to the range (and rounded with whole numbers); listeners hear a change.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // Changing the range keeps the value inside it.
    void setMinValue(float v);
    void setMaxValue(float v);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onUiLayout() override;

  private:
    float clampValue(float v) const;
    void setFromPointer(Vec2 screenPoint);
};

}  // namespace altar
