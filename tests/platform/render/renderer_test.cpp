#include "platform/render/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/camera/camera.h"
#include "platform/camera/camera_system.h"
#include "platform/content/sprite.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline_shape.h"
#include "platform/render/primitive.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sdl_test_support.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using test_support::TempFolder;

bool near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// Writes a solid square PNG into the content folder.
void writeSolidPng(const std::filesystem::path& path, Color c, int size = 16) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_FillRect(s.get(), nullptr,
                 SDL_MapRGBA(s->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
    ASSERT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0);
}

Color pixelOf(const SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return Color::rgb8(r, g, b, a);
}

class RendererTest : public ::testing::Test {
  protected:
    RendererTest() : content("render-content"), shots("render-shots") {
        test_support::useDummySdlDrivers();
        world.log().setConsole(false);
        world.addService<CameraSystem>(world);
        writeSolidPng(content.path() / "green.png", Color{0, 1, 0, 1});
        writeSolidPng(content.path() / "red.png", Color{1, 0, 0, 1});
        green.file = "green.png";
        red.file = "red.png";
    }

    Renderer& makeRenderer(int w, int h, bool headless = true) {
        RendererSettings s;
        s.width = w;
        s.height = h;
        s.headless = headless;
        s.contentRoot = content.path();
        s.screenshotFolder = shots.path();
        s.background = Color::black();
        Renderer& r = world.addService<Renderer>(world, s);
        r.setOverlay(&overlay);
        return r;
    }

    Camera& makeCamera(Vec3 at, bool orthographic = false) {
        auto& o = world.createObject("Main Camera");
        o.transform().setPosition(at);
        auto& cam = o.addComponent<Camera>();
        cam.orthographic = orthographic;
        cam.backgroundColor = Color::black();
        return cam;
    }

    // Leftmost, rightmost, top and bottom pixel brighter than half, or -1s without any.
    struct Ink {
        int left = -1, right = -1, top = -1, bottom = -1;
    };
    static Ink inkOf(const Renderer& r) {
        Ink ink;
        for (int y = 0; y < r.height(); ++y) {
            for (int x = 0; x < r.width(); ++x) {
                const Color c = r.pixel(x, y);
                if (c.r + c.g + c.b > 1.5f) {
                    ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        return ink;
    }

    TempFolder content;
    TempFolder shots;
    Sprite green;
    Sprite red;
    DrawList overlay;
    World world;
};

TEST_F(RendererTest, FillAmountShowsOnlyTheFilledPartOfRectsAndSprites) {
    Renderer& r = makeRenderer(64, 32);
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        std::vector<std::pair<int, int>> filled, empty;
    };
    const Case cases[] = {
        {FillMethod::Horizontal,
         FillOrigin::Start,
         0.5f,
         {{2, 16}, {30, 16}},
         {{34, 16}, {61, 16}}},
        {FillMethod::Horizontal, FillOrigin::End, 0.5f, {{34, 16}, {61, 16}}, {{2, 16}, {30, 16}}},
        {FillMethod::Vertical, FillOrigin::Start, 0.5f, {{32, 18}, {32, 30}}, {{32, 1}, {32, 14}}},
        {FillMethod::Vertical, FillOrigin::End, 0.5f, {{32, 1}, {32, 14}}, {{32, 18}, {32, 30}}},
        {FillMethod::Radial, FillOrigin::Start, 0.25f, {{48, 8}}, {{16, 8}, {48, 24}, {16, 24}}},
        {FillMethod::Radial, FillOrigin::End, 0.25f, {{16, 8}}, {{48, 8}, {48, 24}}},
        {FillMethod::Horizontal, FillOrigin::Start, 0.0f, {}, {{2, 16}, {61, 16}}},
        {FillMethod::Horizontal, FillOrigin::Start, 1.0f, {{2, 16}, {61, 16}}, {}},
    };
    for (const bool useSprite : {false, true}) {
        for (const auto& c : cases) {
            overlay.clear();
            DrawCommand cmd;
            cmd.kind = useSprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
            cmd.sprite = useSprite ? &green : nullptr;
            cmd.color = useSprite ? Color::white() : Color{0, 1, 0, 1};
            cmd.rect = {0, 0, 64, 32};
            cmd.fillAmount = c.amount;
            cmd.fillMethod = c.method;
            cmd.fillOrigin = c.origin;
            overlay.add(cmd);
            world.step(0.02f);
            const std::string what = std::string(useSprite ? "sprite" : "rect") + " method " +
                                     std::to_string(static_cast<int>(c.method)) + " origin " +
                                     std::to_string(static_cast<int>(c.origin)) + " amount " +
                                     std::to_string(c.amount);
            for (auto [x, y] : c.filled) {
                EXPECT_TRUE(near(r.pixel(x, y), {0, 1, 0, 1}))
                    << what << " at " << x << "," << y << " " << describe(r.pixel(x, y));
            }
            for (auto [x, y] : c.empty) {
                EXPECT_TRUE(near(r.pixel(x, y), Color::black()))
                    << what << " at " << x << "," << y << " " << describe(r.pixel(x, y));
            }
        }
    }
}

TEST_F(RendererTest, TextHonoursAlignment) {
    Renderer& r = makeRenderer(200, 60);
    struct Case {
        TextAlign align;
        int minLeft, maxLeft, minRight, maxRight;  // bounds of the ink columns
        bool top, bottom;                          // ink near the top or bottom edge
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, 0, 5, 30, 90, true, false},
        {TextAlign::MiddleCenter, 70, 100, 100, 130, false, false},
        {TextAlign::LowerRight, 110, 170, 194, 199, false, true},
    };
    for (const auto& c : cases) {
        overlay.clear();
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        cmd.text = "Hi there";
        cmd.fontSize = 16;
        cmd.rect = {0, 0, 200, 60};
        cmd.align = c.align;
        overlay.add(cmd);
        world.step(0.02f);
        const Ink ink = inkOf(r);
        const int align = static_cast<int>(c.align);
        ASSERT_GE(ink.left, 0) << align;
        EXPECT_GE(ink.left, c.minLeft) << align;
        EXPECT_LE(ink.left, c.maxLeft) << align;
        EXPECT_GE(ink.right, c.minRight) << align;
        EXPECT_LE(ink.right, c.maxRight) << align;
        EXPECT_EQ(ink.top < 12, c.top) << align << " top " << ink.top;
        EXPECT_EQ(ink.bottom > 48, c.bottom) << align << " bottom " << ink.bottom;
        if (c.align == TextAlign::MiddleCenter) {
            EXPECT_NEAR((ink.left + ink.right) / 2.0, 100, 4);
            EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 30, 4);
        }
    }
}

TEST_F(RendererTest, LongTextWrapsInsideItsRectangle) {
    Renderer& r = makeRenderer(120, 80);
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    cmd.text = "one two three four five six";
    cmd.fontSize = 14;
    cmd.rect = {10, 0, 100, 80};
    cmd.align = TextAlign::UpperLeft;
    overlay.add(cmd);
    world.step(0.02f);
    const Ink ink = inkOf(r);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 110);
    EXPECT_GT(ink.bottom - ink.top, r.measure("one", 14).y * 1.2f);  // more than one line
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrameWithWhatWasDrawn) {
    Renderer& r = makeRenderer(80, 48);
    makeCamera({0, 0, -10}).backgroundColor = Color::rgb8(10, 200, 30);
    overlay.rect({0, 0, 20, 20}, Color{0, 0, 1, 1});
    const auto path = shots.path() / "nested" / "frame.png";
    r.requestCapture(path);
    world.step(0.02f);

    ASSERT_TRUE(std::filesystem::exists(path));
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 80);
    EXPECT_EQ(loaded->h, 48);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    EXPECT_TRUE(near(pixelOf(argb.get(), 5, 5), {0, 0, 1, 1}));
    EXPECT_TRUE(near(pixelOf(argb.get(), 60, 40), Color::rgb8(10, 200, 30)));
    EXPECT_EQ(r.savedCaptures(), std::vector<std::filesystem::path>{path});
    EXPECT_TRUE(world.log().contains("Screenshot saved to " + path.string()));

    // One request, one file: the next frame writes nothing more.
    std::filesystem::remove(path);
    world.step(0.02f);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(RendererTest, WindowAndOffScreenFramesCaptureTheSame) {
    Sprite apple;
    apple.glyph = "\xF0\x9F\x8D\x8E";  // red apple
    auto build = [&](World& w, DrawList& list) {
        auto& cam = w.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 0, -6});
        auto& cube = createPrimitive(w, PrimitiveMesh::Cube);
        cube.transform().setLocalEulerAngles({20, 30, 0});
        list.rect({4, 4, 30, 10}, Color{1, 1, 0, 1});
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "Score 42";
        text.rect = {0, 50, 120, 30};
        list.add(text);
        DrawCommand icon;
        icon.kind = DrawCommand::Kind::Sprite;
        icon.sprite = &apple;
        icon.rect = {80, 0, 40, 40};
        list.add(icon);
    };
    std::vector<SurfacePtr> captures;
    for (const bool headless : {true, false}) {
        World w;
        w.log().setConsole(false);
        DrawList list;
        build(w, list);
        RendererSettings s;
        s.width = 120;
        s.height = 80;
        s.headless = headless;
        s.contentRoot = content.path();
        Renderer& r = w.addService<Renderer>(w, s);
        if (!headless && !r.windowed()) {
            GTEST_SKIP() << "no window could be opened with the dummy video driver";
        }
        EXPECT_EQ(r.windowed(), !headless);
        r.setOverlay(&list);
        const auto path = shots.path() / (headless ? "offscreen.png" : "window.png");
        r.requestCapture(path);
        w.step(0.02f);
        captures.emplace_back(IMG_Load(path.string().c_str()));
        ASSERT_TRUE(captures.back());
        captures.back().reset(
            SDL_ConvertSurfaceFormat(captures.back().get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    int differing = 0;
    int nonBackground = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            const Color a = pixelOf(captures[0].get(), x, y);
            differing += a == pixelOf(captures[1].get(), x, y) ? 0 : 1;
            nonBackground += near(a, Camera().backgroundColor) ? 0 : 1;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(nonBackground, 500);  // the frame really holds the cube, text and icon
}

TEST_F(RendererTest, CaptureNamesMustBePlainFileNames) {
    Renderer& r = makeRenderer(32, 32);
    const std::pair<const char*, const char*> refused[] = {
        {"../x.png", "Screenshot name \"../x.png\" refused: the name holds a folder separator"},
        {"a/b.png", "Screenshot name \"a/b.png\" refused: the name holds a folder separator"},
        {"a\\b.png", "Screenshot name \"a\\b.png\" refused: the name holds a folder separator"},
        {"", "Screenshot name \"\" refused: the name is empty"},
        {"..", "Screenshot name \"..\" refused: the name holds \"..\""},
        {"x..png", "Screenshot name \"x..png\" refused: the name holds \"..\""},
        {"shot\n.png",
         "Screenshot name \"shot\\x0a.png\" refused: the name holds a control character"},
        {"/etc/passwd",
         "Screenshot name \"/etc/passwd\" refused: the name holds a folder separator"},
        {"bell\x07.png",
         "Screenshot name \"bell\\x07.png\" refused: the name holds a control character"},
    };
    for (const auto& [name, line] : refused) {
        EXPECT_FALSE(r.captureName(name)) << name;
        EXPECT_TRUE(world.log().contains(LogLevel::Error, line)) << line;
    }
    world.step(0.02f);
    EXPECT_TRUE(std::filesystem::is_empty(shots.path()));
    EXPECT_FALSE(std::filesystem::exists(shots.path().parent_path() / "x.png"));

    EXPECT_TRUE(r.captureName("fr.png"));
    world.step(0.02f);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "fr.png"));
    EXPECT_TRUE(r.captureName("level.png", shots.path() / "Exported"));
    EXPECT_FALSE(r.captureName("../level.png", shots.path() / "Exported"));
    world.step(0.02f);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "Exported" / "level.png"));
    EXPECT_FALSE(std::filesystem::exists(shots.path() / "level.png"));
}

TEST_F(RendererTest, NearerMeshesCoverFartherOnesWhateverTheirCreationOrder) {
    for (const bool nearFirst : {true, false}) {
        World w;
        w.log().setConsole(false);
        w.addService<CameraSystem>(w);
        RendererSettings s;
        s.width = 64;
        s.height = 64;
        s.headless = true;
        Renderer& r = w.addService<Renderer>(w, s);
        auto& cam = w.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 0, -10});
        cam.backgroundColor = Color::black();
        EXPECT_EQ(cam.screenSize(), Vec2(64, 64));  // the renderer's frame size

        Material redMat, blueMat;
        redMat.color = {1, 0, 0, 1};
        blueMat.color = {0, 0, 1, 1};
        auto makeCube = [&](const Material& m, Vec3 at, float scale) {
            auto& o = createPrimitive(w, PrimitiveMesh::Cube);
            o.transform().setPosition(at);
            o.transform().setLocalScale(Vec3::one() * scale);
            o.getComponent<MeshRenderer>()->sharedMaterial = &m;
        };
        if (nearFirst) {
            makeCube(redMat, {0, 0, 0}, 1);
            makeCube(blueMat, {0, 0, 5}, 4);
        } else {
            makeCube(blueMat, {0, 0, 5}, 4);
            makeCube(redMat, {0, 0, 0}, 1);
        }
        w.step(0.02f);
        const Color centre = r.pixel(32, 32);
        EXPECT_GT(centre.r, 0.2f) << nearFirst << describe(centre);
        EXPECT_LT(centre.b, 0.05f) << nearFirst << describe(centre);
        const Color side = r.pixel(32, 25);  // above the small cube, on the big one
        EXPECT_GT(side.b, 0.2f) << nearFirst << describe(side);
        EXPECT_LT(side.r, 0.05f) << nearFirst << describe(side);
        EXPECT_TRUE(near(r.pixel(1, 1), Color::black()));
    }
}

TEST_F(RendererTest, SpritesSortByOrderBeforeDepth) {
    Renderer& r = makeRenderer(64, 64);
    makeCamera({0, 0, -10}, true).orthographicSize = 1;
    auto& nearSprite = world.createObject("Near").addComponent<SpriteRenderer>();
    nearSprite.sprite = &red;
    nearSprite.transform().setPosition({0, 0, -1});
    nearSprite.transform().setLocalScale({4, 4, 1});
    auto& farSprite = world.createObject("Far").addComponent<SpriteRenderer>();
    farSprite.sprite = &green;
    farSprite.transform().setPosition({0, 0, 3});
    farSprite.transform().setLocalScale({4, 4, 1});

    world.step(0.02f);
    EXPECT_TRUE(near(r.pixel(32, 32), {1, 0, 0, 1}))
        << describe(r.pixel(32, 32));  // same order: nearer
    farSprite.sortingOrder = 1;
    world.step(0.02f);
    EXPECT_TRUE(near(r.pixel(32, 32), {0, 1, 0, 1})) << describe(r.pixel(32, 32));
    farSprite.color = {1, 1, 1, 0.5f};  // half see-through: the red shows through
    world.step(0.02f);
    const Color mix = r.pixel(32, 32);
    EXPECT_NEAR(mix.r, 0.5f, 0.03f);
    EXPECT_NEAR(mix.g, 0.5f, 0.03f);
}

TEST_F(RendererTest, LinesAndDebugOutlinesAreDrawnInTheWorld) {
    Renderer& r = makeRenderer(64, 64);
    makeCamera({0, 0, -10}, true).orthographicSize = 2;  // 16 pixels per unit
    auto& line = world.createObject("Line").addComponent<LineRenderer>();
    line.positions = {{-2, -1, 0}, {2, -1, 0}};
    line.startWidth = line.endWidth = 0.25f;
    line.startColor = line.endColor = {1, 1, 0, 1};
    r.setDebugShapesProvider([] {
        OutlineShape box;
        box.center = {0, 1, 0};
        box.size = {2, 1, 1};
        box.color = {1, 0, 1, 1};
        return std::vector<OutlineShape>{box};
    });
    auto countMagenta = [&] {
        int n = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                n += near(r.pixel(x, y), {1, 0, 1, 1}) ? 1 : 0;
            }
        }
        return n;
    };
    world.step(0.02f);
    EXPECT_TRUE(near(r.pixel(32, 48), {1, 1, 0, 1})) << describe(r.pixel(32, 48));
    EXPECT_EQ(countMagenta(), 0);
    r.setDebugShapesEnabled(true);
    world.step(0.02f);
    // The box's outline from (-1, 0.5) to (1, 1.5): its edges, not its inside.
    EXPECT_GT(countMagenta(), 40);
    EXPECT_TRUE(near(r.pixel(32, 8), {1, 0, 1, 1})) << describe(r.pixel(32, 8));
    EXPECT_TRUE(near(r.pixel(32, 16), Color::black())) << describe(r.pixel(32, 16));
}

TEST_F(RendererTest, EmojiGlyphSpritesDrawInColour) {
    Renderer& r = makeRenderer(64, 64);
    Sprite apple;
    apple.glyph = "\xF0\x9F\x8D\x8E";
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = &apple;
    cmd.rect = {0, 0, 64, 64};
    overlay.add(cmd);
    world.step(0.02f);
    int reddish = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color c = r.pixel(x, y);
            reddish += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 400);
    EXPECT_EQ(test_support::linesContaining(world.log(), "Sprite"), 0u);
}

TEST_F(RendererTest, MeasuresWithTheRealFont) {
    Renderer& r = makeRenderer(16, 16);
    const TextMeasurer& m = r;
    // Same letter count, different widths: only real glyph metrics tell them apart.
    EXPECT_GT(m.measure("WWWW", 20).x, 1.5f * m.measure("iiii", 20).x);
    EXPECT_GT(m.measure("Hello", 40).x, 1.8f * m.measure("Hello", 20).x);
    EXPECT_NEAR(m.measure("a\nb", 20).y, 2 * m.measure("a", 20).y, 1);
    EXPECT_EQ(m.measure("", 20).x, 0);
}

TEST_F(RendererTest, MissingSpriteFileIsReportedOnceAndDrawsNothing) {
    Renderer& r = makeRenderer(32, 32);
    Sprite missing;
    missing.setResourcePath("Sprites/Ghost");
    missing.file = "ghost.png";
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = &missing;
    cmd.rect = {0, 0, 32, 32};
    overlay.add(cmd);
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_EQ(test_support::linesContaining(world.log(),
                                            "Sprite \"Sprites/Ghost\": cannot read image \"" +
                                                (content.path() / "ghost.png").string() + "\": "),
              1u);
    EXPECT_TRUE(near(r.pixel(16, 16), Color::black()));
}

}  // namespace
}  // namespace altar
