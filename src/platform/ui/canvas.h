#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/ui/ui_geometry.h"

namespace altar {

enum class CanvasScaleMode : std::int32_t {
    ConstantPixelSize = 0,    // one canvas unit is `constantScaleFactor` pixels
    ScaleWithScreenSize = 1,  // the reference resolution is stretched to the screen
    // The reference resolution fits the screen whole: the smaller of the width's and the
    // height's scale, so no layout leaves a screen wider (a phone) or narrower (a tablet).
    Expand = 2,
};

// The root of a user-interface tree, drawn over the world and covering the whole screen.
// Everything below it is laid out in canvas units; the scale factor turns them into pixels,
// so a layout authored for the reference resolution fits any screen.
//
// A canvas below another canvas is laid out and drawn as part of the outer one.
class Canvas : public Component {
  public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};
    // 0 follows the screen width, 1 the height, in between a blend of both.
    float matchWidthOrHeight = 0;
    float constantScaleFactor = 1;
    // Canvases with higher orders are drawn later (on top) and hit first.
    int sortingOrder = 0;

    template <class F>
    static void describe(F& f) {
        f.field("scaleMode", &Canvas::scaleMode);
        f.field("referenceResolution", &Canvas::referenceResolution);
        f.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f.field("constantScaleFactor", &Canvas::constantScaleFactor);
        f.field("sortingOrder", &Canvas::sortingOrder);
    }

    // Pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The screen this canvas covers, in pixels (the user-interface system's screen size).
    Vec2 screenSize() const;
    // The canvas in canvas units: the screen size divided by the scale factor.
    Vec2 size() const;
    // The canvas's own placement: its rectangle centred on its pivot, covering the screen.
    RectPlacement placement() const;
    // The outermost canvas this object lies under (itself included), or nullptr.
    static Canvas* rootOf(const SceneObject& object);
    bool isRoot() const;
};

}  // namespace altar
