/*
 * Derives one scale factor from the screen size and the scaling fields, and builds both the
 * canvas's size in units and its placement on it. Nothing is cached, so a changed screen or field
 * shows in the next call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

Vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = world().service<UiSystem>()) {
        return ui->screenSize();
    }
    // Without the system the screen equals the reference, so both screen-based modes give a scale
    // of 1.
    return referenceResolution;
}

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0 ? constantScaleFactor : 1;
    }
    const Vec2 screen = screenSize();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0) {
        return 1;
    }
    if (scaleMode == CanvasScaleMode::Expand) {
        return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    }
    // Blending in log space keeps a 2x wider and 2x taller screen symmetric about 1.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    // With match 0.5, a screen twice as wide as the reference but equally tall gives 2^0.5, about
    // 1.41.
    return std::exp2(lerp(byWidth, byHeight, match));
}

Vec2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

RectPlacement Canvas::placement() const {
    const Vec2 screen = screenSize();
    const float s = scaleFactor();
    const Vec2 units = screen / s;
    RectPlacement p;
    p.frame.offset = screen / 2;
    // Canvas y grows upwards and screen y downwards, hence the negative vertical scale.
    p.frame.scale = {s, -s};
    p.rect = {-units.x / 2, -units.y / 2, units.x, units.y};
    return p;
}

Canvas* Canvas::rootOf(const SceneObject& object) {
    Canvas* found = nullptr;
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (Canvas* c = o->getComponent<Canvas>()) {
            // Keep climbing after a match, so the outermost canvas wins.
            found = c;
        }
    }
    return found;
}

bool Canvas::isRoot() const {
    return rootOf(object()) == this;
}

}  // namespace altar
