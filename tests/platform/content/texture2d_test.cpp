/*
 * Reads and writes rectangular pixel blocks in an RGBA image and checks that requests reaching
 * outside it are refused whole. Rows count from the bottom, in the array as well as in the
 * coordinates, with four bytes to a pixel. The last test covers reading a sprite's pixels from a
 * file and the reason given when that fails.
 */
#include "platform/content/texture2d.h"

#include <gtest/gtest.h>

#include <climits>

namespace altar {
namespace {

std::vector<std::uint8_t> solid(int w, int h, std::uint8_t value) {
    // The sides are widened before multiplying, so the product is not computed in int.
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4,
                                     value);
}

TEST(Texture2D, BlocksCountFromTheBottomLeftAndRoundTrip) {
    Texture2D t(4, 3, true);
    EXPECT_EQ(t.pixelSize, Vec2(4, 3));
    EXPECT_EQ(t.GetPixel32(0, 0), 0u);  // made clear
    ASSERT_TRUE(t.SetPixels(1, 2, 2, 1, solid(2, 1, 0xAB)));
    EXPECT_EQ(t.GetPixel32(1, 2), 0xABABABABu);
    EXPECT_EQ(t.GetPixel32(2, 2), 0xABABABABu);
    EXPECT_EQ(t.GetPixel32(0, 2), 0u);
    EXPECT_EQ(t.GetPixel32(1, 1), 0u);
    // The top row is the last of the pixel array.
    EXPECT_EQ(t.pixels()[(2 * 4 + 1) * 4], 0xAB);
    const auto block = t.GetPixels(0, 1, 4, 2);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 4u * 2 * 4);
    EXPECT_EQ((*block)[(1 * 4 + 1) * 4], 0xAB);  // row 1 of the block is image row 2
    // Taken after SetPixels, so the difference of one belongs to Apply alone.
    const std::uint64_t before = t.version();
    t.Apply();
    EXPECT_EQ(t.version(), before + 1);
}

TEST(Texture2D, NothingIsReadOrWrittenOutsideTheImage) {
    Texture2D t(8, 8);
    struct Case {
        int x, y, w, h;
    };
    // Covers negative starts, blocks one pixel too far, empty and negative sizes, and INT_MAX,
    // where adding start and size in int would overflow.
    const Case outside[] = {
        {-1, 0, 2, 2}, {0, -1, 2, 2}, {7, 0, 2, 1},       {0, 7, 1, 2},       {0, 0, 0, 1},
        {0, 0, 1, 0},  {0, 0, 9, 1},  {INT_MAX, 0, 1, 1}, {1, 1, INT_MAX, 1}, {0, 0, 1, -3},
    };
    for (const Case& c : outside) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " " + std::to_string(c.w) +
                     "x" + std::to_string(c.h));
        EXPECT_FALSE(t.GetPixels(c.x, c.y, c.w, c.h));
        // Clamping keeps the buffer small and its size valid: a height of -3 would otherwise turn
        // into a huge size_t. Where the size is already within 1 to 8, the buffer fits the block
        // exactly, so the refusal must come from the position.
        const int w = std::clamp(c.w, 1, 8), h = std::clamp(c.h, 1, 8);
        EXPECT_FALSE(t.SetPixels(c.x, c.y, c.w, c.h, solid(w, h, 1)));
    }
    EXPECT_FALSE(t.SetPixels(0, 0, 2, 2, solid(2, 1, 1)));  // the block is not 2 x 2
    // Still all zero, so no refused call wrote the part of its block that lay inside.
    EXPECT_EQ(t.pixels(), solid(8, 8, 0));
    EXPECT_EQ(t.GetPixel32(8, 0), 0u);
}

TEST(Texture2D, OnlyPngSpritesHavePixelsToRead) {
    Sprite glyph;
    glyph.glyph = "X";
    std::string why;
    // A null result goes with a reason in `why`, which is filled for both kinds of failure.
    EXPECT_EQ(readSpritePixels(glyph, ".", &why), nullptr);
    EXPECT_EQ(why, "it is not drawn from a PNG file");
    Sprite missing;
    missing.file = "sprites/missing.png";
    EXPECT_EQ(readSpritePixels(missing, "/nonexistent", &why), nullptr);
    EXPECT_NE(why.find("cannot read \"/nonexistent/sprites/missing.png\""), std::string::npos)
        << why;
}

}  // namespace
}  // namespace altar
