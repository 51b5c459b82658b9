#pragma once

#include "platform/math/vec.h"
#include "platform/render/draw_list.h"

namespace altar {

// The part of `rect` a horizontal or vertical fill shows: `amount` of it, from the left or
// right (horizontal) or from the bottom or top (vertical) edge. A radial fill sweeps an angle
// instead and keeps the whole rectangle.
ScreenRect filledPart(const ScreenRect& rect, FillMethod method, FillOrigin origin, float amount);

// Where a text block of `textSize` pixels starts (its top-left corner) when aligned in `rect`.
Vec2 alignedTextOrigin(const ScreenRect& rect, TextAlign align, Vec2 textSize);

}  // namespace altar
