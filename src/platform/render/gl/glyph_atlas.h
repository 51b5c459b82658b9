#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/gl/gl_objects.h"

namespace altar {

class Fonts;

// The text font's glyphs at each pixel size in use, drawn once by SDL_ttf into one
// single-channel texture that samples as white with the glyph's coverage as alpha, so all
// text of a frame draws from one texture. When the texture is full it is emptied and filled
// again with what is drawn next (after `onEmpty`, which draws what still uses the old one).
class GlyphAtlas {
  public:
    static constexpr int kSize = 1024;

    struct Glyph {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the texture
        int width = 0, height = 0;             // of the drawn picture, pixels
        int advance = 0;                       // pen movement, pixels
        bool drawn = false;                    // false for blanks (spaces)
    };

    GlyphAtlas(Fonts& fonts, std::function<void()> onEmpty);

    // The glyph of a code point at a pixel size, drawn into the texture on first use; null
    // when the font cannot be opened.
    const Glyph* glyph(int pixelSize, std::uint32_t codePoint);
    // Kerning between two code points at a size, pixels.
    int kerning(int pixelSize, std::uint32_t left, std::uint32_t right);
    GLuint texture() const { return texture_.id(); }

  private:
    void empty();
    bool place(int width, int height, int& x, int& y);

    Fonts& fonts_;
    std::function<void()> onEmpty_;
    GlTextureName texture_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<std::uint32_t> codePoints(std::string_view utf8);

}  // namespace altar
