/*
 * Keeps an RGBA image in one tightly packed byte vector and fills it from PNG files through
 * libpng's simplified API. Block reads and writes share one bounds check and copy row by row;
 * readSpritePixels decodes a file into a temporary buffer and hands it to SetPixels. Rows run
 * bottom-up throughout, so the decoder is told to flip the file's top-down order.
 */
#include "platform/content/texture2d.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace altar {

namespace {
constexpr int kChannels = 4;

void say(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
}
}  // namespace

Texture2D::Texture2D(int width, int height, bool mipChain)
    : width_(std::max(1, width)), height_(std::max(1, height)), mipChain_(mipChain) {
    // Widened before multiplying so the product is not computed in int. A 3 by 2 image takes 3 * 2
    // * 4 = 24 bytes.
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * kChannels,
                   0);
    pixelSize = {static_cast<float>(width_), static_cast<float>(height_)};
}

bool Texture2D::containsBlock(int x, int y, int w, int h) const {
    // Compared as differences so no sum can overflow.
    return x >= 0 && y >= 0 && w >= 1 && h >= 1 && x < width_ && y < height_ && w <= width_ - x &&
           h <= height_ - y;
}

std::optional<std::vector<std::uint8_t>> Texture2D::GetPixels(int x, int y, int w, int h) const {
    if (!containsBlock(x, y, w, h)) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * kChannels;
    std::vector<std::uint8_t> out(rowBytes * static_cast<std::size_t>(h));
    for (int row = 0; row < h; ++row) {
        // Byte offset of the row's first pixel: in an image 10 wide, x = 2 and y = 1 give (1 * 10
        // + 2) * 4 = 48. Rows are copied singly because a block may be narrower than the image.
        const std::size_t from =
            (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width_) +
             static_cast<std::size_t>(x)) *
            kChannels;
        std::memcpy(out.data() + static_cast<std::size_t>(row) * rowBytes, pixels_.data() + from,
                    rowBytes);
    }
    return out;
}

bool Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<std::uint8_t>& block) {
    if (!containsBlock(x, y, w, h)) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * kChannels;
    // Both checks come before the first copy, so a refused block leaves the image untouched. The
    // exact size also keeps memcpy inside the block.
    if (block.size() != rowBytes * static_cast<std::size_t>(h)) {
        return false;
    }
    for (int row = 0; row < h; ++row) {
        const std::size_t to =
            (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width_) +
             static_cast<std::size_t>(x)) *
            kChannels;
        std::memcpy(pixels_.data() + to, block.data() + static_cast<std::size_t>(row) * rowBytes,
                    rowBytes);
    }
    return true;
}

std::uint32_t Texture2D::GetPixel32(int x, int y) const {
    if (!containsBlock(x, y, 1, 1)) {
        return 0;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                           kChannels;
    // Red lands in the top byte: 0x11, 0x22, 0x33, 0x44 become 0x11223344. Each byte is widened to
    // unsigned first, since shifting a promoted int by 24 could reach the sign bit.
    return (std::uint32_t{pixels_[at]} << 24) | (std::uint32_t{pixels_[at + 1]} << 16) |
           (std::uint32_t{pixels_[at + 2]} << 8) | std::uint32_t{pixels_[at + 3]};
}

std::unique_ptr<Texture2D> readSpritePixels(const Sprite& sprite,
                                            const std::filesystem::path& contentDir,
                                            std::string* why) {
    if (sprite.file.empty()) {
        say(why, "it is not drawn from a PNG file");
        return nullptr;
    }
    const std::filesystem::path path = contentDir / sprite.file;
    png_image image;
    // libpng expects a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0) {
        say(why, "cannot read \"" + path.string() + "\": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    // Set after the header is read, to replace the file's own format: libpng then converts grey,
    // palette or 16-bit pictures to 8-bit RGBA. PNG_IMAGE_SIZE and the row stride below depend on
    // it.
    image.format = PNG_FORMAT_RGBA;
    // Pictures of the content are small; anything beyond 8192 on a side is refused unread.
    constexpr png_uint_32 kMaxSide = 8192;
    // Only the header has been read so far. The limit caps the buffer at 8192 * 8192 * 4 =
    // 268435456 bytes and keeps the casts to int in range.
    if (image.width > kMaxSide || image.height > kMaxSide) {
        say(why, "\"" + path.string() + "\" is larger than 8192 pixels on a side");
        png_image_free(&image);
        return nullptr;
    }
    auto texture =
        std::make_unique<Texture2D>(static_cast<int>(image.width), static_cast<int>(image.height));
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // A negative row stride stores the rows bottom-up, as the image counts them.
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    if (png_image_finish_read(&image, nullptr, rgba.data(), stride, nullptr) == 0) {
        say(why, "cannot read \"" + path.string() + "\": " + image.message);
        png_image_free(&image);
        return nullptr;
    }
    // The buffer has exactly the size SetPixels asks for, four bytes for each pixel of the new
    // texture.
    texture->SetPixels(0, 0, texture->width(), texture->height(), rgba);
    // Only the resource path is taken over from the sprite; pixelSize stays the PNG's own size and
    // the tint is not applied. Apply then leaves the version at 1.
    texture->setResourcePath(sprite.resourcePath());
    texture->Apply();
    return texture;
}

}  // namespace altar
