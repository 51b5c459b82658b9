#include "platform/render/sprite_textures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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
    int extra = b0 < 0x80           ? 0
                : (b0 >> 5) == 0x6  ? 1
                : (b0 >> 4) == 0xE  ? 2
                : (b0 >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0 || s.size() < static_cast<std::size_t>(extra) + 1) {
        return 0;
    }
    Uint32 cp = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return cp;
}

SurfacePtr toArgb(SurfacePtr s) {
    if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return s;
    }
    return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, Fonts& fonts,
                               std::filesystem::path contentRoot, Log& log)
    : renderer_(renderer), fonts_(fonts), contentRoot_(std::move(contentRoot)), log_(log) {}

SDL_Texture* SpriteTextures::get(const Sprite& sprite) {
    if (const auto* image = dynamic_cast<const Texture2D*>(&sprite)) {
        return upload(*image);
    }
    auto it = entries_.find(&sprite);
    // Keyed by address and checked by content: a sprite made in code may reuse an address.
    if (it != entries_.end() && it->second.file == sprite.file &&
        it->second.glyph == sprite.glyph) {
        return it->second.texture.get();
    }
    Entry entry{sprite.file, sprite.glyph, nullptr};
    if (SurfacePtr surface = load(sprite)) {
        entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
    }
    SDL_Texture* texture = entry.texture.get();
    entries_[&sprite] = std::move(entry);
    return texture;
}

SDL_Texture* SpriteTextures::upload(const Texture2D& image) {
    Entry& entry = entries_[&image];
    // Known by address: an image made later at a freed one's address is told apart by its
    // version and size (and a file sprite there by its file).
    if (entry.texture && entry.version == image.version() && entry.file.empty() &&
        entry.glyph.empty()) {
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture.get(), nullptr, nullptr, &w, &h);
        if (w == image.width() && h == image.height()) {
            return entry.texture.get();
        }
    }
    entry = Entry{};
    entry.version = image.version();
    // The image's rows run bottom-up; the frame's top-down.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width(), image.height(), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return nullptr;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* from =
            image.pixels().data() + static_cast<std::size_t>(image.height() - 1 - y) * rowBytes;
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->pitch),
                    from, rowBytes);
    }
    entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    }
    return entry.texture.get();
}

SurfacePtr SpriteTextures::load(const Sprite& sprite) {
    if (!sprite.file.empty()) {
        const std::filesystem::path path = contentRoot_ / sprite.file;
        SurfacePtr s(IMG_Load(path.string().c_str()));
        if (!s) {
            log_.error("Sprite \"" + sprite.resourcePath() + "\": cannot read image \"" +
                       path.string() + "\": " + IMG_GetError());
            return nullptr;
        }
        return toArgb(std::move(s));
    }
    if (!sprite.glyph.empty()) {
        return drawGlyph(sprite);
    }
    return nullptr;
}

SurfacePtr SpriteTextures::drawGlyph(const Sprite& sprite) {
    TTF_Font* font = fonts_.emoji();
    if (font == nullptr || TTF_GlyphIsProvided32(font, firstCodePoint(sprite.glyph)) == 0) {
        font = fonts_.text(std::max(8.0f, sprite.pixelSize.y * 0.8f));
    }
    if (font == nullptr) {
        return nullptr;
    }
    SurfacePtr raw(
        TTF_RenderUTF8_Blended(font, sprite.glyph.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!raw) {
        log_.error("Sprite \"" + sprite.resourcePath() + "\": cannot draw glyph \"" + sprite.glyph +
                   "\": " + TTF_GetError());
        return nullptr;
    }
    SurfacePtr glyph = toArgb(std::move(raw));
    if (!glyph) {
        return nullptr;
    }
    // Fit the glyph into the sprite's pixel size, keeping its proportions, centred.
    const int w = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.x)));
    const int h = std::max(1, static_cast<int>(std::lround(sprite.pixelSize.y)));
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) {
        return nullptr;
    }
    SDL_FillRect(out.get(), nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
    const float scale =
        std::min(static_cast<float>(w) / glyph->w, static_cast<float>(h) / glyph->h);
    SDL_Rect dst{0, 0, std::max(1, static_cast<int>(glyph->w * scale)),
                 std::max(1, static_cast<int>(glyph->h * scale))};
    dst.x = (w - dst.w) / 2;
    dst.y = (h - dst.h) / 2;
    SDL_SetSurfaceBlendMode(glyph.get(), SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(glyph.get(), nullptr, out.get(), &dst) != 0) {
        SDL_BlitScaled(glyph.get(), nullptr, out.get(), &dst);
    }
    return out;
}

}  // namespace altar
