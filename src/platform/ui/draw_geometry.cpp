/*
 * Pure rectangle arithmetic in screen pixels, where y grows downwards: cutting a rectangle down to
 * its filled part and finding where aligned text starts.
 */
#include "platform/ui/draw_geometry.h"

#include <algorithm>

namespace altar {

ScreenRect filledPart(const ScreenRect& rect, FillMethod method, FillOrigin origin, float amount) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    ScreenRect r = rect;
    if (method == FillMethod::Horizontal) {
        r.width = rect.width * a;
        if (origin == FillOrigin::End) {
            // Filling from the right moves the left edge: at 0.25, a 100 wide bar at x 0 becomes
            // 25 wide at x 75.
            r.x = rect.x + rect.width - r.width;
        }
    } else if (method == FillMethod::Vertical) {
        // Screen y grows downwards: a fill from the bottom keeps the lower edge.
        r.height = rect.height * a;
        if (origin == FillOrigin::Start) {
            r.y = rect.y + rect.height - r.height;
        }
    }
    return r;
}

Vec2 alignedTextOrigin(const ScreenRect& rect, TextAlign align, Vec2 textSize) {
    // Relies on the nine alignments being numbered row by row: 5 gives column 2, row 1, so right
    // and middle.
    const int index = static_cast<int>(align);
    const int column = index % 3;  // left, centre, right
    const int row = index / 3;     // upper, middle, lower
    const float x = rect.x + (rect.width - textSize.x) * 0.5f * static_cast<float>(column);
    const float y = rect.y + (rect.height - textSize.y) * 0.5f * static_cast<float>(row);
    return {x, y};
}

}  // namespace altar
