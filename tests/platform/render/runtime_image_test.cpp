// Run-time images: pixels read from PNG files headless, and drawn as a material's main
// texture by a sprite renderer, whole or one frame of it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/content/texture2d.h"
#include "platform/render/renderer.h"
#include "platform/render/sdl_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using test_support::TempFolder;

// A 4 × 4 picture: the top row red, the rest green, as a PNG file.
void writeTopRedPng(const std::filesystem::path& path) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    SDL_Rect top{0, 0, 4, 1};
    // Painted over the green fill. SDL counts rows from the top, so y 0 is the picture's top row.
    SDL_FillRect(s.get(), &top, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0);
}

// The picture's top row is y 0 in SDL but y 3 in the image, so red is expected at (0, 3) and green
// at (3, 0). Reading the rows without turning them over would swap the two.
TEST(RuntimeImage, PngPixelsAreReadWithTheirBottomRowFirst) {
    TempFolder content("image-content");
    std::filesystem::create_directories(content.path() / "sprites");
    writeTopRedPng(content.path() / "sprites" / "top.png");
    Sprite sprite;
    sprite.file = "sprites/top.png";
    std::string why;
    auto image = readSpritePixels(sprite, content.path(), &why);
    ASSERT_NE(image, nullptr) << why;
    EXPECT_EQ(image->width(), 4);
    EXPECT_EQ(image->height(), 4);
    // Packed as red, green, blue, alpha from the highest byte down, so opaque red is 0xff0000ff.
    EXPECT_EQ(image->GetPixel32(0, 3), 0xff0000ffu);
    EXPECT_EQ(image->GetPixel32(3, 0), 0x00ff00ffu);
}

// The file exists but holds plain text. The caller gets null and learns the cause from the string
// it passed in.
TEST(RuntimeImage, BrokenFilesAreRefusedWithTheirReason) {
    TempFolder content("image-content");
    std::ofstream(content.path() / "broken.png") << "not a picture";
    Sprite sprite;
    sprite.file = "broken.png";
    std::string why;
    EXPECT_EQ(readSpritePixels(sprite, content.path(), &why), nullptr);
    EXPECT_NE(why.find("cannot read"), std::string::npos) << why;
}

// Sets up a headless world with one camera and a 2 × 2 texture in a material. Tests add a sprite
// renderer, step the world and read pixels back. content is declared before world, so it is
// destroyed after it.
class RuntimeImageDrawing : public ::testing::Test {
  protected:
    TempFolder content{"image-content"};
    World world;
    Renderer* renderer = nullptr;
    Texture2D image{2, 2};
    Material material;

    RuntimeImageDrawing() {
        // Must come before the renderer is added, because SDL reads these variables when its video
        // starts.
        test_support::useDummySdlDrivers();
        world.log().setConsole(false);
        world.addService<CameraSystem>(world);
        RendererSettings s;
        s.width = 64;
        s.height = 64;
        s.headless = true;
        s.contentRoot = content.path();
        s.background = Color::black();
        renderer = &world.addService<Renderer>(world, s);
        auto& cam = world.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 0, -10});
        cam.orthographic = true;
        cam.orthographicSize = 1;  // 32 pixels per unit: the screen is 2 × 2 units
        cam.backgroundColor = Color::black();
        // Bottom row red, top row blue.
        image.SetPixels(0, 0, 2, 1, {255, 0, 0, 255, 255, 0, 0, 255});
        // Image rows count from the bottom, so y 1 is the top one. Each pixel takes four bytes:
        // red, green, blue, alpha.
        image.SetPixels(0, 1, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255});
        image.Apply();
        material.mainTexture = &image;
    }
    // Screen rows count from the top: of 64 rows, y 8 lies in the upper half and y 56 in the
    // lower.
    Color at(int x, int y) const { return renderer->pixel(x, y); }
};

TEST_F(RuntimeImageDrawing, ASpriteRendererWithoutASpriteDrawsItsMaterialsTexture) {
    auto& r = world.createObject("Sheet").addComponent<SpriteRenderer>();
    r.sharedMaterial = &material;
    r.transform().setLocalScale({100, 100, 1});  // 2 pixels at 100 a unit: 2 units
    world.step(0.02f);
    EXPECT_EQ(at(32, 8), Color(0, 0, 1, 1));  // the image's top is the screen's top
    EXPECT_EQ(at(32, 56), Color(1, 0, 0, 1));
    // New pixels show once applied.
    image.SetPixels(0, 1, 2, 1, {0, 255, 0, 255, 0, 255, 0, 255});
    world.step(0.02f);
    EXPECT_EQ(at(32, 8), Color(0, 0, 1, 1));
    image.Apply();
    world.step(0.02f);
    EXPECT_EQ(at(32, 8), Color(0, 1, 0, 1));
}

TEST_F(RuntimeImageDrawing, AFrameShowsOnlyItsPartAtItsOwnSize) {
    auto& r = world.createObject("Frame").addComponent<SpriteRenderer>();
    r.sharedMaterial = &material;
    r.frameOffset = {0, 0};
    r.frameSize = {2, 1};  // the bottom row only
    // Measured from the frame, not the whole 2 × 2 image: 2 / 100 by 1 / 100 units.
    EXPECT_EQ(r.worldSize(), Vec2(0.02f, 0.01f));
    // Stretches the frame to 0.02 × 100 by 0.01 × 200, which is 2 × 2 units. One row then fills
    // the screen, so both sampled points must show its colour.
    r.transform().setLocalScale({100, 200, 1});
    world.step(0.02f);
    EXPECT_EQ(at(32, 8), Color(1, 0, 0, 1));
    EXPECT_EQ(at(32, 56), Color(1, 0, 0, 1));
    r.frameOffset = {0, 1};  // the top row
    world.step(0.02f);
    EXPECT_EQ(at(32, 56), Color(0, 0, 1, 1));
}

}  // namespace
}  // namespace altar
