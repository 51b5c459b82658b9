/*
 * Turns a pointer position into a value and the value into anchors for the fill and handle.
 * Pointer input passes through `setNormalizedValue` to `setValue`, which limits the value, updates
 * the anchors and then tells the listeners. Layout repeats the limiting and the anchors without
 * notifying, which covers fields written directly.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"

namespace altar {

float Slider::clampValue(float v) const {
    // Sorting the limits lets a reversed range work, and `std::clamp` requires the lower one
    // first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float clamped = clampValue(v);
    if (clamped == value) {
        return;
    }
    value = clamped;
    // The anchors are updated before the listeners run, so they find the slider already showing
    // the new value.
    onUiLayout();
    onValueChanged.invoke(value);
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
    onUiLayout();
}

void Slider::setMinValue(float v) {
    minValue = v;
    // Listeners are told only if the new limit moves the value: raising the minimum to 3 with a
    // value of 1 sets 3.
    setValue(value);
}

void Slider::setMaxValue(float v) {
    maxValue = v;
    setValue(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) {
        return 0;
    }
    // Works for reversed ranges too: from 10 to 0, a value of 2.5 gives 0.75.
    return std::clamp((clampValue(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    setValue(lerp(minValue, maxValue, t));
}

void Slider::onPointerDown(const PointerEvent& e) {
    Selectable::onPointerDown(e);
    if (e.button == PointerButton::Left && isInteractable()) {
        setFromPointer(e.position);
    }
}

void Slider::onDrag(const PointerEvent& e) {
    if (e.button == PointerButton::Left && isInteractable()) {
        setFromPointer(e.position);
    }
}

void Slider::setFromPointer(Vec2 screenPoint) {
    // The track is the area the handle (or the fill) moves in: its parent's rectangle.
    const SceneObject* track = &object();
    if (RectTransform* h = handleRect.get(); h != nullptr && h->object().parent() != nullptr) {
        track = h->object().parent();
    } else if (RectTransform* f = fillRect.get(); f != nullptr && f->object().parent() != nullptr) {
        track = f->object().parent();
    }
    const RectPlacement p = RectTransform::placementOf(*track);
    if (p.rect.width <= 0) {
        return;
    }
    const Vec2 local = p.frame.toLocal(screenPoint);
    // With the track's left edge at -50 and width 200, a local x of -30 gives 0.1. Points beyond
    // the ends are limited later by `clampValue`.
    setNormalizedValue((local.x - p.rect.x) / p.rect.width);
}

void Slider::onUiLayout() {
    value = clampValue(value);
    const float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin.x = 0;
        // Only the x anchors change, so the vertical layout stays as set up.
        f->anchorMax.x = t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin.x = t;
        h->anchorMax.x = t;
    }
}

}  // namespace altar
