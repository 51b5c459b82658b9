#pragma once

#include <string>

#include "platform/content/asset.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

// A picture: a PNG file of the content folder, or one glyph drawn from the colour emoji font
// (so item icons read at a glance without shipping art). The renderer loads and caches the
// pixels on first use; the game only passes sprites around.
class Sprite : public Asset {
  public:
    std::string file;             // PNG path relative to the content folder; or empty
    std::string glyph;            // UTF-8 emoji or text drawn instead of a file
    Color tint = Color::white();  // multiplied into every pixel
    Vec2 pixelSize{64, 64};       // natural size, for images that keep their sprite's size

    template <class F>
    static void describe(F& f) {
        f.field("file", &Sprite::file);
        f.field("glyph", &Sprite::glyph);
        f.field("tint", &Sprite::tint);
        f.field("pixelSize", &Sprite::pixelSize);
    }
};

}  // namespace altar
