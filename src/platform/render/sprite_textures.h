#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/render/gl/gl_objects.h"

namespace altar {

class Fonts;
class Log;
class Sprite;
class Texture2D;

// The texture of each sprite, made on first use and kept: a PNG file of the content folder,
// or a glyph drawn with the colour emoji font (or the text font when the emoji font has no
// such glyph) and scaled to the sprite's pixel size. A sprite that cannot be loaded is
// reported once and drawn as nothing. A run-time image (Texture2D) is uploaded again whenever
// its version has changed since.
class SpriteTextures {
  public:
    SpriteTextures(Fonts& fonts, std::filesystem::path contentRoot, Log& log);

    // The sprite's texture, or null when it has none.
    const GlTexture* get(const Sprite& sprite);

  private:
    struct Entry {
        std::string file;
        std::string glyph;
        GlTexture texture;
        std::uint64_t version = 0;  // of a run-time image: the pixels last uploaded
    };

    const GlTexture* upload(const Texture2D& image);

    Fonts& fonts_;
    std::filesystem::path contentRoot_;
    Log& log_;
    std::map<const Sprite*, Entry> entries_;
};

}  // namespace altar
