/*
 * Supplies the GL texture of a sprite on demand and caches it under the sprite's address. get()
 * sends run-time images to upload(), which copies their pixels again when the version has changed;
 * other sprites go through load(), which reads an image file or draws a glyph. Each entry records
 * what it was made from, so a stale one is noticed at the next request. A failed load is stored
 * too, as an entry without a texture name, and is not tried again until the file or glyph differs.
 */
#include "platform/render/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/sdl_handles.h"

#include "platform/content/sprite.h"
#include "platform/content/texture2d.h"
#include "platform/log/log.h"
#include "platform/render/fonts.h"

namespace altar {

namespace {

// The first code point of a UTF-8 text (0 when there is none or it is malformed).
Uint32 firstCodePoint(const std::string& s) {
    if (s.empty()) {
        return 0;
    }
    const auto b0 = static_cast<unsigned char>(s[0]);
    // The lead byte gives the number of continuation bytes: 110xxxxx one, 1110xxxx two, 11110xxx
    // three. A stray continuation byte gives -1.
    int extra = b0 < 0x80           ? 0
                : (b0 >> 5) == 0x6  ? 1
                : (b0 >> 4) == 0xE  ? 2
                : (b0 >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0 || s.size() < static_cast<std::size_t>(extra) + 1) {
        return 0;
    }
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For E2 82 AC
    // this goes 0x2, 0x82, 0x20AC.
    Uint32 cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

// Null passes through, so a caller need only check the result. RGBA32 means the bytes lie as R, G,
// B, A in memory on any machine.
SurfacePtr toRgba(SurfacePtr s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_RGBA32) {
        return s;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

SurfacePtr drawGlyph(const Sprite& sprite, Fonts& fonts, Log& log) {
    TTF_Font* font = fonts.emoji();
    if (font == nullptr || TTF_GlyphIsProvided32(font, firstCodePoint(sprite.glyph)) == 0) {
        // The text font is asked for at 80% of the sprite's height but at least 8: a height of 100
        // gives 80, a height of 5 gives 8.
        font = fonts.text(std::max(8.0f, sprite.pixelSize.y * 0.8f));
    }
    if (font == nullptr) {
        return nullptr;
    }
    SurfacePtr raw(
        TTF_RenderUTF8_Blended(font, sprite.glyph.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!raw) {
        log.error("Sprite \"" + sprite.resourcePath() + "\": cannot draw glyph \"" + sprite.glyph +
                  "\": " + TTF_GetError());
        return nullptr;
    }
    SurfacePtr glyph = toRgba(std::move(raw));
    if (!glyph) {
        return nullptr;
    }
    // Fit the glyph into the sprite's pixel size, keeping its proportions, centred.
    const int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y)));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        return nullptr;
    }
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    // The smaller ratio makes both sides fit: a 128x96 glyph in a 64x64 sprite is scaled by 0.5 to
    // 64x48 and placed at y = 8.
    const float scale =
        std::min(static_cast<float>(w) / glyph->w, static_cast<float>(h) / glyph->h);
    SDL_Rect dst{0, 0, std::max(1, static_cast<int>(glyph->w * scale)),
                 std::max(1, static_cast<int>(glyph->h * scale))};
    dst.x = (w - dst.w) / 2;
    dst.y = (h - dst.h) / 2;
    // Without blending the fallback blit copies colour and alpha as they are, instead of mixing
    // the glyph with the empty background.
    SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(glyph.get(), nullptr, out.get(), &dst) != 0) {
        SDL_BlitScaled(glyph.get(), nullptr, out.get(), &dst);
    }
    return out;
}

// A file wins over a glyph when both are set. A sprite with neither gives null without a log
// message.
SurfacePtr load(const Sprite& sprite, Fonts& fonts, const std::filesystem::path& contentRoot,
                Log& log) {
    if (!sprite.file.empty()) {
        const std::filesystem::path path = contentRoot / sprite.file;
        SurfacePtr s(IMG_Load(path.string().c_str()));
        if (!s) {
            log.error("Sprite \"" + sprite.resourcePath() + "\": cannot read image \"" +
                      path.string() + "\": " + IMG_GetError());
            return nullptr;
        }
        return toRgba(std::move(s));
    }
    if (!sprite.glyph.empty()) {
        return drawGlyph(sprite, fonts, log);
    }
    return nullptr;
}

}  // namespace

SpriteTextures::SpriteTextures(Fonts& fonts, std::filesystem::path contentRoot, Log& log)
    : fonts_(fonts), contentRoot_(std::move(contentRoot)), log_(log) {}

const GlTexture* SpriteTextures::get(const Sprite& sprite) {
    if (const auto* image = dynamic_cast<const Texture2D*>(&sprite)) {
        return upload(*image);
    }
    auto it = entries_.find(&sprite);
    // Keyed by address and checked by content: a sprite made in code may reuse an address.
    if (it == entries_.end() || it->second.file != sprite.file ||
        it->second.glyph != sprite.glyph) {
        Entry entry{sprite.file, sprite.glyph, {}};
        if (SurfacePtr surface = load(sprite, fonts_, contentRoot_, log_)) {
            // The pixels may be read only while the surface is locked. The pitch goes along
            // because rows can be padded.
            SDL_LockSurface(surface.get());
            uploadRgba(entry.texture, static_cast<const unsigned char*>(surface->pixels),
                       surface->w, surface->h, surface->pitch);
            SDL_UnlockSurface(surface.get());
        }
        it = entries_.insert_or_assign(&sprite, std::move(entry)).first;
    }
    // The pointer leads into a map node, so adding other sprites does not move it.
    return it->second.texture.name ? &it->second.texture : nullptr;
}

const GlTexture* SpriteTextures::upload(const Texture2D& image) {
    Entry& entry = entries_[&image];
    // Known by address: an image made later at a freed one's address is told apart by its
    // version and size (and a file sprite there by its file).
    if (entry.texture.name && entry.version == image.version() && entry.file.empty() &&
        entry.glyph.empty() && entry.texture.width == image.width() &&
        entry.texture.height == image.height()) {
        return &entry.texture;
    }
    // The entry now belongs to the image. A name left by a file sprite at this address would fail
    // the test above on every call.
    entry.file.clear();
    entry.glyph.clear();
    entry.version = image.version();
    const int w = image.width();
    const int h = image.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // The size is checked before the copy so that memcpy cannot read past the image's pixels; the
    // product is taken in size_t to avoid int overflow.
    if (w <= 0 || h <= 0 || image.pixels().size() < rowBytes * static_cast<std::size_t>(h)) {
        return nullptr;
    }
    // The image's rows run bottom-up; a texture's top row comes first.
    std::vector<unsigned char> rows(rowBytes * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        std::memcpy(rows.data() + static_cast<std::size_t>(y) * rowBytes,
                    image.pixels().data() + static_cast<std::size_t>(h - 1 - y) * rowBytes,
                    rowBytes);
    }
    uploadRgba(entry.texture, rows.data(), w, h, static_cast<int>(rowBytes));
    return entry.texture.name ? &entry.texture : nullptr;
}

}  // namespace altar
