#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/sprite.h"

namespace altar {

// An RGBA image made at run time, 8 bits per channel. Pixel coordinates count from the
// bottom-left corner. As a Sprite it can be a material's main texture or an image's picture;
// the renderer takes its pixels again each time Apply raises its version, so changes show
// only once applied.
class Texture2D : public Sprite {
  public:
    // A clear (all zero) image; a size below 1 is taken as 1.
    Texture2D(int width, int height, bool mipChain = false);

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipChain() const { return mipChain_; }
    // Rows from the bottom up, four bytes a pixel (red, green, blue, alpha).
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Raised by Apply; starts at 0.
    std::uint64_t version() const { return version_; }

    // Whether the block (x, y, w, h) lies wholly inside the image (w and h at least 1).
    bool containsBlock(int x, int y, int w, int h) const;
    // The block's pixels, rows from the bottom up; nullopt when it is not inside the image.
    std::optional<std::vector<std::uint8_t>> GetPixels(int x, int y, int w, int h) const;
    // Writes a block read with GetPixels; false, writing nothing, when the block is not
    // inside the image or `block` is not w × h pixels.
    bool SetPixels(int x, int y, int w, int h, const std::vector<std::uint8_t>& block);
    // One pixel as red, green, blue, alpha; zeros outside the image.
    std::uint32_t GetPixel32(int x, int y) const;
    void Apply() { ++version_; }

  private:
    int width_;
    int height_;
    bool mipChain_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 0;
};

// The pixels of a sprite drawn from a PNG file of the content folder, read without any
// display; nullptr and the reason in `why` for a glyph sprite, a missing or broken file.
std::unique_ptr<Texture2D> readSpritePixels(const Sprite& sprite,
                                            const std::filesystem::path& contentDir,
                                            std::string* why = nullptr);

}  // namespace altar
