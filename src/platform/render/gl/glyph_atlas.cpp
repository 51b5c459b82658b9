/*
 * Turns UTF-8 text into code points and keeps a cache of rendered glyphs packed into one texture.
 * A lookup that misses renders the glyph through SDL_ttf, finds room on the current shelf, uploads
 * its alpha channel and remembers its texture coordinates. When no room is left, the cache and the
 * shelf position are reset together, after the owner's callback has run. A pointer to a cached
 * glyph therefore lasts only until a later lookup empties the atlas.
 */
#include "platform/render/gl/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/render/fonts.h"
#include "platform/render/sdl_handles.h"

namespace altar {

std::vector<std::uint32_t> codePoints(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = b0 < 0x80           ? 0
                          : (b0 >> 5) == 0x6  ? 1
                          : (b0 >> 4) == 0xE  ? 2
                          : (b0 >> 3) == 0x1E ? 3
                                              : -1;
        // A sequence cut off by the end of the text is caught here, before the loop below would
        // read past it.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, the mask is 0x1F,
        // and (3 << 6) | 0x29 gives 0xE9.
        std::uint32_t cp = extra == 0 ? b0 : b0 & (0x3Fu >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = ok && (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skipping one byte rather than the whole sequence keeps a good character behind a bad
            // lead: C3 41 reads as U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

GlyphAtlas::GlyphAtlas(Fonts& fonts, std::function<void()> onEmpty)
    : fonts_(fonts), onEmpty_(std::move(onEmpty)) {
    GLuint id = 0;
    glGenTextures(1, &id);
    texture_.reset(id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One channel of coverage, read as white with that coverage as alpha.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    // Storage allocated without data has undefined contents; zeros make the unfilled texels read
    // as no coverage.
    const std::vector<unsigned char> zeros(static_cast<std::size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
}

void GlyphAtlas::empty() {
    // The callback must come first: quads still waiting to be drawn hold coordinates of glyphs
    // that are about to be overwritten.
    if (onEmpty_) {
        onEmpty_();
    }
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// Packs left to right in shelves as high as their tallest glyph, with one texel between neighbours
// so linear filtering does not blend them. With shelfX_ at 1000, a 30 wide glyph passes 1024 and
// starts a new shelf; if the old one was at 0 and 20 high, the new one is at 21.
bool GlyphAtlas::place(int width, int height, int& x, int& y) {
    if (width > kSize || height > kSize) {
        return false;
    }
    if (shelfX_ + width > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height > kSize) {
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + 1;
    shelfHeight_ = std::max(shelfHeight_, height);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(int pixelSize, std::uint32_t codePoint) {
    // Size in the upper half, code point in the lower: size 24 and 'A' give 0x1800000041.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return &it->second;
    }
    TTF_Font* font = fonts_.text(static_cast<float>(pixelSize));
    if (font == nullptr) {
        // Nothing is cached here, so a later call tries the font again.
        return nullptr;
    }
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &g.advance) != 0) {
        g.advance = 0;
    }
    SurfacePtr raw(TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255}));
    // In this format alpha is the top byte of each 32-bit pixel whatever the machine's byte order,
    // which the shift by 24 below relies on.
    SurfacePtr s(raw ? SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (s && s->w > 0 && s->h > 0) {
        int x = 0, y = 0;
        if (!place(s->w, s->h, x, y)) {
            empty();
            if (!place(s->w, s->h, x, y)) {
                return &glyphs_.emplace(key, g).first->second;  // larger than the texture
            }
        }
        // Rows are copied one by one because the surface's pitch may be larger than its width
        // times 4.
        std::vector<unsigned char> coverage(static_cast<std::size_t>(s->w) * s->h);
        for (int row = 0; row < s->h; ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                              row * s->pitch);
            for (int col = 0; col < s->w; ++col) {
                coverage[static_cast<std::size_t>(row) * s->w + col] =
                    static_cast<unsigned char>(src[col] >> 24);
            }
        }
        glBindTexture(GL_TEXTURE_2D, texture_.id());
        // Coverage rows are `w` bytes with no padding, so GL's default alignment of 4 would
        // misread widths such as 13.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, s->w, s->h, GL_RED, GL_UNSIGNED_BYTE,
                        coverage.data());
        constexpr float inv = 1.0f / kSize;
        g.u0 = static_cast<float>(x) * inv;
        g.v0 = static_cast<float>(y) * inv;
        g.u1 = static_cast<float>(x + s->w) * inv;
        g.v1 = static_cast<float>(y + s->h) * inv;
        g.width = s->w;
        g.height = s->h;
        g.drawn = true;
    }
    // Blanks and glyphs that failed to render are cached as well, with `drawn` false, so they
    // still advance the pen and are not rendered again.
    return &glyphs_.emplace(key, g).first->second;
}

int GlyphAtlas::kerning(int pixelSize, std::uint32_t left, std::uint32_t right) {
    TTF_Font* font = fonts_.text(static_cast<float>(pixelSize));
    return font != nullptr ? TTF_GetFontKerningSizeGlyphs32(font, left, right) : 0;
}

}  // namespace altar
