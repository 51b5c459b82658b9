/*
 * Draws real frames and reads their pixels back to check fills, text, sprites, meshes, lines,
 * captures and window handling. Most tests use the fixture's headless renderer: they put commands
 * in the overlay list or objects in the world, call world.step to draw a frame, then read pixel(),
 * whose rows count downward from the top. Tests that compare two runs, creation orders or windows
 * build a separate World for each, because the renderer is a service of its world. Colours are
 * compared with a tolerance, or by which channel is strongest where lighting changes the shade.
 */
#include "platform/render/renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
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
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using test_support::TempFolder;

// Compares red, green and blue only, so a difference in alpha goes unnoticed. The default
// tolerance of 0.03 is a little over 7 steps of 255.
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
    // Rounds to the nearest step, so 0.5 becomes 128. The value must lie from 0 to 1, since
    // anything larger doesn't fit in a byte.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_FillRect(s.get(), nullptr,
                 SDL_MapRGBA(s->format, byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
    // A failed ASSERT returns from this function only, which is why it must return void; the
    // calling test or fixture carries on.
    ASSERT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0);
}

Color pixelOf(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than the width times 4, so the row is found in
    // bytes before x counts pixels. The surface must have four bytes per pixel, or the cast below
    // reads the wrong ones.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
    return Color::rgb8(r, g, b, a);
}

class RendererTest : public ::testing::Test {
  protected:
    RendererTest() : content("render-content"), shots("render-shots") {
        // SDL picks its video driver when the video subsystem starts, so this has to come before
        // any renderer is made.
        test_support::useDummySdlDrivers();
        world.log().setConsole(false);
        world.addService<CameraSystem>(world);
        writeSolidPng(content.path() / "green.png", Color{0, 1, 0, 1});
        writeSolidPng(content.path() / "red.png", Color{1, 0, 0, 1});
        green.file = "green.png";
        red.file = "red.png";
    }

    // Adds the renderer to the fixture's world, so call it once per test. It keeps a pointer to
    // the overlay list, and commands added or cleared later show in the next frame.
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

    // The camera is not turned and looks along positive z: with the camera at z -10, an object at
    // z -1 is nearer than one at z 3.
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
                // White sums to 3, so 1.5 is half. Pure red or pure green sums to only 1 and is
                // not counted, so this suits white text on black.
                if (c.r + c.g + c.b > 1.5f) {
                    // Here -1 means nothing found yet, and a plain min would keep it for good. The
                    // max below needs no such check, since any column is greater than -1.
                    ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = ink.top < 0 ? y : std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
            }
        }
        return ink;
    }

    // Members are destroyed in reverse order, so the world and its renderer go first, while the
    // overlay, the sprites and the folders they use still exist. Keep world last.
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
    // The frame is 64 by 32, so the probes of a half fill lie 2 pixels to either side of the
    // middle, at 30 and 34 or 14 and 18. Vertical fills rise from the bottom for Start and come
    // down from the top for End. A radial quarter starts at the top and covers the upper right for
    // Start, or the upper left for End.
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
            // The list keeps its commands from frame to frame, so without this the previous case's
            // fill would still be drawn underneath.
            overlay.clear();
            DrawCommand cmd;
            cmd.kind = useSprite ? DrawCommand::Kind::Sprite : DrawCommand::Kind::Rect;
            cmd.sprite = useSprite ? &green : nullptr;
            // The sprite's image is already green, so it is tinted white to stay unchanged; rect
            // and sprite must then give the same pixels.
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
    // The bounds are loose where they depend on how wide the font draws the words and tight at the
    // aligned edge: right-aligned ink has to end in columns 194 to 199, the last six of the frame.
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
        // Without any ink all four values are -1, and upper bounds such as maxLeft would hold for
        // no good reason, so the test stops here.
        ASSERT_GE(ink.left, 0) << align;
        EXPECT_GE(ink.left, c.minLeft) << align;
        EXPECT_LE(ink.left, c.maxLeft) << align;
        EXPECT_GE(ink.right, c.minRight) << align;
        EXPECT_LE(ink.right, c.maxRight) << align;
        EXPECT_EQ(ink.top < 12, c.top) << align << " top " << ink.top;
        EXPECT_EQ(ink.bottom > 48, c.bottom) << align << " bottom " << ink.bottom;
        if (c.align == TextAlign::MiddleCenter) {
            // The middle of a 200 by 60 frame is (100, 30). Letter shapes are not symmetrical, so
            // the ink's middle may be off by up to 4 pixels.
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
    // The rectangle starts at x 10 and is 100 wide, so its right edge is 110.
    EXPECT_LE(ink.right, 110);
    EXPECT_GT(ink.bottom - ink.top, r.measure("one", 14).y * 1.2f);  // more than one line
}

TEST_F(RendererTest, ScreenshotIsAPngOfTheFrameWithWhatWasDrawn) {
    Renderer& r = makeRenderer(80, 48);
    makeCamera({0, 0, -10}).backgroundColor = Color::rgb8(10, 200, 30);
    overlay.rect({0, 0, 20, 20}, Color{0, 0, 1, 1});
    // The "nested" folder is not made here, so saving the capture has to create it.
    const auto path = shots.path() / "nested" / "frame.png";
    r.requestCapture(path);
    world.step(0.02f);

    ASSERT_TRUE(std::filesystem::exists(path));
    SurfacePtr loaded(IMG_Load(path.string().c_str()));
    ASSERT_TRUE(loaded) << IMG_GetError();
    EXPECT_EQ(loaded->w, 80);
    EXPECT_EQ(loaded->h, 48);
    // A loaded PNG may have three bytes per pixel, while pixelOf reads four, so it is converted
    // first.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    // The first probe lies inside the 20 by 20 overlay rectangle, the second well outside it,
    // where only the camera's background shows.
    EXPECT_TRUE(near(pixelOf(argb.get(), 5, 5), {0, 0, 1, 1}));
    EXPECT_TRUE(near(pixelOf(argb.get(), 60, 40), Color::rgb8(10, 200, 30)));
    EXPECT_EQ(r.savedCaptures(), std::vector<std::filesystem::path>{path});
    EXPECT_TRUE(world.log().contains("Screenshot saved to " + path.string()));

    // One request, one file: the next frame writes nothing more.
    std::filesystem::remove(path);
    world.step(0.02f);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// With a display (the suite runs this under a virtual X display as well), the window shows
// the frame the off-screen renderer draws; without one the window falls back to off-screen.
TEST_F(RendererTest, TheWindowShowsWhatTheOffScreenFrameHolds) {
    const bool display = std::getenv("DISPLAY") != nullptr && *std::getenv("DISPLAY") != '\0';
    if (display) {
        // Lets SDL choose a real video driver instead of the fixture's dummy one.
        unsetenv("SDL_VIDEODRIVER");
    }
    Sprite apple;
    apple.glyph = "\xF0\x9F\x8D\x8E";  // red apple
    // Builds the same scene in any world, so the two frames can differ only by how they were
    // drawn.
    auto build = [&](World& w, DrawList& list) {
        w.addService<CameraSystem>(w);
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
    std::vector<std::vector<Color>> frames;
    // The off-screen frame comes first and becomes frames[0]; the window's own pixels become
    // frames[1].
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
        ASSERT_TRUE(r.ready()) << r.failure();
        EXPECT_EQ(r.windowed(), !headless && display);
        if (!headless && !display) {
            EXPECT_EQ(
                test_support::linesContaining(w.log(), "; drawing off-screen", LogLevel::Info), 1u);
            // The skip returns from the test, so the comparison below, which needs a second frame,
            // is not reached without a display.
            GTEST_SKIP() << "no display: the window's own pixels are checked under Xvfb";
        }
        r.setOverlay(&list);
        // Turned on before the step, so that the frame drawn there can be read through
        // windowPixel.
        r.setWindowReadBack(true);
        w.step(0.02f);
        frames.emplace_back();
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 120; ++x) {
                frames.back().push_back(headless ? r.pixel(x, y) : r.windowPixel(x, y));
            }
        }
    }
    int differing = 0;
    int nonBackground = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
        // A tolerance of 2.5 steps lets a channel differ by two steps of 255 but not by three.
        differing += near(frames[0][i], frames[1][i], 2.5f / 255) ? 0 : 1;
        nonBackground += near(frames[0][i], Camera().backgroundColor) ? 0 : 1;
    }
    // The frame has 120 * 80 = 9600 pixels, so 12 is about one in 800.
    EXPECT_LE(differing, 12);       // within a small tolerance: a few edge pixels at most
    EXPECT_GT(nonBackground, 500);  // the frame really holds the cube, text and icon
}

// Under a display (the virtual one of the suite's window check): the window's size and
// fullscreen are kept in the preference store and the next window opens as this one was left.
TEST_F(RendererTest, TheWindowKeepsItsSizeAndFullscreenInThePreferences) {
    if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
        GTEST_SKIP() << "needs a display: run under Xvfb by the window check";
    }
    unsetenv("SDL_VIDEODRIVER");
    TempFolder data("window-prefs");
    auto open = [&](World& w, std::vector<std::pair<int, int>>* resized) -> Renderer& {
        w.log().setConsole(false);
        // Both worlds open the same store file, and through it the second window learns how the
        // first was left.
        w.addService<PreferenceStore>(w.log(), data.path() / PreferenceStore::kFileName);
        w.addService<CameraSystem>(w);
        RendererSettings s;
        // This is only the size asked for. The second window asks for 400 by 300 as well, yet
        // opens at 640 by 360 because the stored size wins.
        s.width = 400;
        s.height = 300;
        s.rememberWindow = true;
        Renderer& r = w.addService<Renderer>(w, s);
        if (resized != nullptr) {
            r.setResizeHandler(
                [resized](int width, int height) { resized->emplace_back(width, height); });
        }
        return r;
    };
    {
        // The inner block destroys the first world, and its renderer with it, before the second
        // one opens.
        World w;
        std::vector<std::pair<int, int>> resized;
        Renderer& r = open(w, &resized);
        ASSERT_TRUE(r.windowed()) << r.failure();
        // The renderer's GL context is current on this thread, so SDL can name the window that
        // belongs to it.
        auto* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        SDL_SetWindowSize(window, 640, 360);
        // The window system may apply a new size some time after the call, so events are pumped
        // and frames stepped until it arrives, at most 30 times.
        for (int i = 0; i < 30 && r.width() != 640; ++i) {
            SDL_PumpEvents();
            w.step(0.02f);
        }
        EXPECT_EQ(r.width(), 640);
        EXPECT_EQ(r.height(), 360);
        // The handler is told once, with the final size, however many frames the change took.
        EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{640, 360}}));
        r.setFullscreen(true);
        EXPECT_TRUE(r.fullscreen());
        const auto* prefs = w.service<PreferenceStore>();
        // While fullscreen, the store still holds the windowed size, not the size of the screen,
        // so leaving fullscreen later has a size to go back to.
        EXPECT_EQ(prefs->getInt(Renderer::kWidthKey), 640);
        EXPECT_EQ(prefs->getInt(Renderer::kHeightKey), 360);
        EXPECT_EQ(prefs->getInt(Renderer::kFullscreenKey), 1);
        // Back in the window, the window system gives the old size back within a few frames.
        r.setFullscreen(false);
        // At least three rounds run even if the width already reads 640, since the change back
        // from fullscreen may still be on its way.
        for (int i = 0; i < 30 && (i < 3 || r.width() != 640); ++i) {
            SDL_PumpEvents();
            w.step(0.02f);
        }
        EXPECT_EQ(r.width(), 640);
    }
    World again;
    Renderer& r = open(again, nullptr);
    EXPECT_FALSE(r.fullscreen());
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 360);
}

TEST_F(RendererTest, CaptureNamesMustBePlainFileNames) {
    Renderer& r = makeRenderer(32, 32);
    // Each name is paired with the exact line it must log. The separator is reported ahead of the
    // double dot, as "../x.png" holds both. A backslash counts as a separator too, and a double
    // dot is refused even inside a name like "x..png". Control characters are logged as escapes
    // such as \x0a, so a name can't split the log line in two.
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
    // The place "../x.png" would have been written to, one level above the screenshot folder.
    EXPECT_FALSE(std::filesystem::exists(shots.path().parent_path() / "x.png"));

    EXPECT_TRUE(r.captureName("fr.png"));
    world.step(0.02f);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "fr.png"));
    // A folder given here replaces the screenshot folder for this capture and is created if
    // needed. The name must pass the same rules, as the next line shows.
    EXPECT_TRUE(r.captureName("level.png", shots.path() / "Exported"));
    EXPECT_FALSE(r.captureName("../level.png", shots.path() / "Exported"));
    world.step(0.02f);
    EXPECT_TRUE(std::filesystem::exists(shots.path() / "Exported" / "level.png"));
    EXPECT_FALSE(std::filesystem::exists(shots.path() / "level.png"));
}

TEST_F(RendererTest, NearerMeshesCoverFartherOnesWhateverTheirCreationOrder) {
    // Drawing in creation order alone would pass one of the two rounds and fail the other.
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
        // No frame has been drawn yet: the camera reports the renderer's size as soon as both
        // exist.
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
        // The red cube spans z -0.5 to 0.5. The blue one is four times as large and spans 3 to 7,
        // so it lies behind the red cube and still shows all around it.
        if (nearFirst) {
            makeCube(redMat, {0, 0, 0}, 1);
            makeCube(blueMat, {0, 0, 5}, 4);
        } else {
            makeCube(blueMat, {0, 0, 5}, 4);
            makeCube(redMat, {0, 0, 0}, 1);
        }
        w.step(0.02f);
        const Color centre = r.pixel(32, 32);
        // Meshes are lit, so their shade is not the material's plain colour. The checks only ask
        // which channel is clearly present and which is missing.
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
    // A size of 1 shows 2 units over the frame's 64 rows, and an orthographic view keeps both
    // sprites equally large at their different depths.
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
    // Green now covers red although it is farther away, because sortingOrder is compared before
    // depth.
    farSprite.sortingOrder = 1;
    world.step(0.02f);
    EXPECT_TRUE(near(r.pixel(32, 32), {0, 1, 0, 1})) << describe(r.pixel(32, 32));
    farSprite.color = {1, 1, 1, 0.5f};  // half see-through: the red shows through
    world.step(0.02f);
    // Half of green over red is 0.5 * (0, 1, 0) + 0.5 * (1, 0, 0), so both channels end at 0.5.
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
    // The provider only supplies shapes. Nothing is drawn from it until debug shapes are enabled,
    // which the zero count after the first step confirms.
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
    // World y -1 lies 16 pixels below the middle row 32, so the line runs along row 48, and its
    // width of 0.25 units covers 4 rows.
    EXPECT_TRUE(near(r.pixel(32, 48), {1, 1, 0, 1})) << describe(r.pixel(32, 48));
    EXPECT_EQ(countMagenta(), 0);
    r.setDebugShapesEnabled(true);
    world.step(0.02f);
    // The box's outline from (-1, 0.5) to (1, 1.5): its edges, not its inside.
    EXPECT_GT(countMagenta(), 40);
    // The top edge at y 1.5 is 24 pixels above row 32, which is row 8. The box's centre at y 1
    // falls on row 16, where the background must still show.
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
    // The glyph is a red apple and the command has no tint set, so a good share of the 64 * 64 =
    // 4096 pixels must be clearly red. A glyph drawn in plain white would count none.
    int reddish = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color c = r.pixel(x, y);
            reddish += c.r > 0.6f && c.g < 0.35f && c.b < 0.35f ? 1 : 0;
        }
    }
    EXPECT_GT(reddish, 400);
    // The log must hold no line about a sprite, such as the one written when a sprite's image
    // can't be read.
    EXPECT_EQ(test_support::linesContaining(world.log(), "Sprite"), 0u);
}

TEST_F(RendererTest, MeasuresWithTheRealFont) {
    Renderer& r = makeRenderer(16, 16);
    const TextMeasurer& m = r;
    // Same letter count, different widths: only real glyph metrics tell them apart.
    EXPECT_GT(m.measure("WWWW", 20).x, 1.5f * m.measure("iiii", 20).x);
    // Twice the font size gives about twice the width; 1.8 leaves room for glyph widths being
    // rounded.
    EXPECT_GT(m.measure("Hello", 40).x, 1.8f * m.measure("Hello", 20).x);
    // A line break adds a whole line height, so two lines measure twice one line, to within a
    // pixel.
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
    // The sprite is still in the overlay, so the second frame meets the same missing file. One log
    // line in total shows that the failure is remembered and not reported again.
    world.step(0.02f);
    EXPECT_EQ(test_support::linesContaining(world.log(),
                                            "Sprite \"Sprites/Ghost\": cannot read image \"" +
                                                (content.path() / "ghost.png").string() + "\": "),
              1u);
    EXPECT_TRUE(near(r.pixel(16, 16), Color::black()));
}

// Red on the left half, fully see-through on the right.
void writeHalfClearPng(const std::filesystem::path& path, int size = 16) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    // SDL_FillRect overwrites pixels, alpha included, without blending. Clearing everything first
    // therefore leaves the right half fully see-through once the left is painted.
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect left{0, 0, size / 2, size};
    SDL_FillRect(s.get(), &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(s.get(), path.string().c_str()), 0);
}

// Which of red and blue a pixel mostly is.
char redOrBlue(Color c) {
    return c.r > 2 * c.b && c.r > 0.1f ? 'r' : c.b > 2 * c.r && c.b > 0.1f ? 'b' : '?';
}

TEST_F(RendererTest, IntersectingMeshesShowWhicheverIsNearerAtEachPixel) {
    // Two thin slabs crossing at the origin like an X seen from above: their centres lie at
    // the same depth, so only a depth test per pixel shows one on the left and the other on
    // the right.
    char firstLeft = 0;
    for (const bool redFirst : {true, false}) {
        World w;
        w.log().setConsole(false);
        w.addService<CameraSystem>(w);
        RendererSettings s;
        s.width = s.height = 64;
        s.headless = true;
        Renderer& r = w.addService<Renderer>(w, s);
        auto& cam = w.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 0, -10});
        cam.orthographic = true;
        cam.orthographicSize = 2;
        cam.backgroundColor = Color::black();
        Material redMat, blueMat;
        redMat.color = {1, 0, 0, 1};
        blueMat.color = {0, 0, 1, 1};
        // The two slabs differ only in colour and in the sign of their turn about the y axis, in
        // degrees, so they mirror each other around the middle column.
        auto slab = [&](const Material& m, float turn) {
            auto& o = createPrimitive(w, PrimitiveMesh::Cube);
            o.transform().setLocalScale({3, 1, 0.05f});
            o.transform().setLocalEulerAngles({0, turn, 0});
            o.getComponent<MeshRenderer>()->sharedMaterial = &m;
        };
        if (redFirst) {
            slab(redMat, 30);
            slab(blueMat, -30);
        } else {
            slab(blueMat, -30);
            slab(redMat, 30);
        }
        w.step(0.02f);
        // The view shows 16 pixels per unit. A slab 3 units wide, turned by 30 degrees, reaches
        // 1.5 * cos 30 = 1.3 units to each side, about 20.8 pixels. Columns 12 and 52, 20 pixels
        // from the middle, lie just inside its ends, where the two slabs are farthest apart in
        // depth.
        const char left = redOrBlue(r.pixel(12, 32));
        const char right = redOrBlue(r.pixel(52, 32));
        EXPECT_NE(left, '?') << describe(r.pixel(12, 32));
        EXPECT_NE(right, '?') << describe(r.pixel(52, 32));
        EXPECT_NE(left, right) << "one slab covers the other on both sides";
        // Which one is nearer on a side follows from the turn alone, not the creation order.
        if (firstLeft == 0) {
            firstLeft = left;
        }
        EXPECT_EQ(left, firstLeft) << redFirst;
    }
}

TEST_F(RendererTest, SeeThroughSpritePixelsShowTheMeshBehindAndMeshesHideSpritesBehindThem) {
    Renderer& r = makeRenderer(64, 64);
    writeHalfClearPng(content.path() / "half.png");
    Sprite half;
    half.file = "half.png";
    half.pixelSize = {16, 16};
    makeCamera({0, 0, -10}, true).orthographicSize = 2;
    Material greenMat;
    greenMat.color = {0, 1, 0, 1};
    auto& wall = createPrimitive(world, PrimitiveMesh::Quad);
    // The view shows 4 units from top to bottom, so the wall fills the frame.
    wall.transform().setLocalScale({4, 4, 1});
    wall.getComponent<MeshRenderer>()->sharedMaterial = &greenMat;
    auto& s = world.createObject("Half").addComponent<SpriteRenderer>();
    s.sprite = &half;
    s.transform().setPosition({0, 0, -1});     // in front of the wall
    s.transform().setLocalScale({20, 20, 1});  // 3.2 units across
    world.step(0.02f);
    // At 16 pixels per unit the 3.2 unit sprite is about 51 pixels wide and spans columns 6 to 57.
    // Column 20 is in its red half and column 44 in the clear half.
    const Color left = r.pixel(20, 32), right = r.pixel(44, 32);
    EXPECT_TRUE(near(left, {1, 0, 0, 1})) << describe(left);
    EXPECT_GT(right.g, 0.2f) << describe(right);  // the lit wall through the clear half
    EXPECT_LT(right.r, 0.05f) << describe(right);

    s.transform().setPosition({0, 0, 1});  // behind the wall, in the same sorting order
    // Only the sprite's depth has changed. The red that was at column 20 must vanish, so the
    // wall's depth hides a sprite behind it even when both have the same sorting order.
    world.step(0.02f);
    EXPECT_LT(r.pixel(20, 32).r, 0.05f) << describe(r.pixel(20, 32));
    EXPECT_GT(r.pixel(20, 32).g, 0.2f) << describe(r.pixel(20, 32));
}

TEST_F(RendererTest, GlyphSpritesTakeTheirTint) {
    Renderer& r = makeRenderer(64, 64);
    Sprite letter, apple;
    letter.glyph = "A";  // the emoji font has none: drawn white with the text font
    letter.pixelSize = {64, 64};
    apple.glyph = "\xF0\x9F\x8D\x8E";
    apple.pixelSize = {64, 64};
    struct Case {
        const Sprite* sprite;
        Color tint;
    };
    // The tint multiplies the glyph's own colour. The white letter takes on the orange tint as it
    // is, while the red apple under a blue tint keeps only its own blue part.
    for (const Case& c : {Case{&letter, {1, 0.5f, 0, 1}}, Case{&apple, {0, 0, 1, 1}}}) {
        overlay.clear();
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Sprite;
        cmd.sprite = c.sprite;
        cmd.color = c.tint;
        cmd.rect = {0, 0, 64, 64};
        overlay.add(cmd);
        world.step(0.02f);
        int inked = 0, offTint = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Color p = r.pixel(x, y);
                if (p.r + p.g + p.b < 0.15f) {
                    continue;  // the black background
                }
                ++inked;
                // Multiplied by the tint, no channel passes the tint's own.
                offTint +=
                    p.r > c.tint.r + 0.03f || p.g > c.tint.g + 0.03f || p.b > c.tint.b + 0.03f ? 1
                                                                                               : 0;
            }
        }
        // Without this count a glyph that drew nothing would pass the tint check below, having no
        // pixel that could break it.
        EXPECT_GT(inked, 300) << c.sprite->glyph;
        EXPECT_EQ(offTint, 0) << c.sprite->glyph;
    }
    // The letter at full ink is the tint itself.
    overlay.clear();
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = &letter;
    cmd.color = {1, 0.5f, 0, 1};
    cmd.rect = {0, 0, 64, 64};
    overlay.add(cmd);
    world.step(0.02f);
    int full = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Only pixels the letter covers fully reach the tint; those on its soft edges mix with
            // the black background and are not counted.
            full += near(r.pixel(x, y), {1, 0.5f, 0, 1}) ? 1 : 0;
        }
    }
    EXPECT_GT(full, 50);
}

TEST_F(RendererTest, TextKeepsItsColourAndSurvivesAFullGlyphAtlas) {
    Renderer& r = makeRenderer(160, 120);
    // Large glyphs of many letters overflow the glyph texture within one frame, which is then
    // emptied and filled again; the small text drawn after must still show.
    DrawCommand big;
    big.kind = DrawCommand::Kind::Text;
    big.text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    big.fontSize = 170;
    big.rect = {0, 0, 160, 60};
    big.align = TextAlign::UpperLeft;
    big.color = {1, 0, 0, 1};
    // The clip ends at y 60 and the small text starts at y 70, so no red may appear from row 60
    // down. The 170 size letters would otherwise run past their 60 pixel high rectangle.
    big.clipped = true;
    big.clip = {0, 0, 160, 60};
    overlay.add(big);
    DrawCommand small;
    small.kind = DrawCommand::Kind::Text;
    small.text = "Score 42";
    small.fontSize = 18;
    small.rect = {0, 70, 160, 50};
    small.color = {0, 1, 0, 1};
    overlay.add(small);
    // The second frame starts with the glyph texture as the first one left it, so this also covers
    // drawing again after an overflow.
    for (int frame = 0; frame < 2; ++frame) {
        world.step(0.02f);
        int greenInk = 0, other = 0, redAbove = 0;
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 160; ++x) {
                const Color p = r.pixel(x, y);
                if (y >= 60) {
                    greenInk += p.g > 0.5f && p.r < 0.1f && p.b < 0.1f ? 1 : 0;
                    // Counts red or blue in the lower half: red would be big text leaking past its
                    // clip, and either could come from glyphs drawn with the wrong colour.
                    other += p.r > 0.1f || p.b > 0.1f ? 1 : 0;
                } else {
                    redAbove += p.r > 0.5f && p.g < 0.1f ? 1 : 0;
                }
            }
        }
        EXPECT_GT(greenInk, 40) << frame;
        EXPECT_EQ(other, 0) << frame << ": the big text's clip keeps it above";
        EXPECT_GT(redAbove, 500) << frame;
    }
}

TEST_F(RendererTest, IdenticalItemsCostNoMoreDrawCallsAndUnseenOnesAreLeftOut) {
    Renderer& r = makeRenderer(64, 64);
    makeCamera({0, 0, -40});
    Material grey;
    // Lays items out in rows of 40: item i goes to column i % 40, from x -20 to 19, and to row i /
    // 40, starting at y -12. A thousand items make 25 rows and end at y 12.
    auto place = [&](int count, PrimitiveMesh mesh, float z) {
        std::vector<SceneObject*> made;
        for (int i = 0; i < count; ++i) {
            auto& o = createPrimitive(world, mesh);
            o.transform().setPosition(
                {static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, z});
            o.transform().setLocalScale(Vec3::one() * 0.5f);
            made.push_back(&o);
        }
        return made;
    };
    // The same layout for sprites that share one image, at z -5 and so in front of the cubes.
    auto sprites = [&](int count) {
        std::vector<SceneObject*> made;
        for (int i = 0; i < count; ++i) {
            auto& o = world.createObject("Item");
            o.addComponent<SpriteRenderer>().sprite = &green;
            o.transform().setPosition(
                {static_cast<float>(i % 40) - 20, static_cast<float>(i / 40) - 12, -5});
            made.push_back(&o);
        }
        return made;
    };
    auto clearAll = [&](std::vector<SceneObject*>& made) {
        for (SceneObject* o : made) {
            world.destroy(*o);
        }
        // The pointers must not be used after the objects are destroyed, so the list is emptied at
        // once.
        made.clear();
    };
    struct Count {
        int calls;
        std::size_t items;
    };
    // Draws one frame and takes both counts from it, so calls and items always belong together.
    auto frame = [&] {
        world.step(0.02f);
        return Count{r.drawCalls(), r.worldItemsDrawn()};
    };
    auto few = place(10, PrimitiveMesh::Cube, 0);
    auto fewSprites = sprites(10);
    const Count ten = frame();
    clearAll(few);
    clearAll(fewSprites);
    // Gives the destroyed items a frame to go before the next batch is counted.
    world.step(0.02f);
    auto many = place(1000, PrimitiveMesh::Cube, 0);
    auto manySprites = sprites(1000);
    const Count thousand = frame();
    // Ten cubes and ten sprites make 20 items, a thousand of each make 2000. All of them are in
    // view, so nothing is left out in either frame.
    EXPECT_EQ(ten.items, 20u);
    EXPECT_EQ(thousand.items, 2000u);
    EXPECT_EQ(thousand.calls, ten.calls);  // one instanced draw, one sprite batch
    EXPECT_LE(thousand.calls, 3);
    clearAll(many);
    clearAll(manySprites);
    world.step(0.02f);

    // Behind the camera, beyond its far plane or off to the side: none is drawn.
    auto behind = place(100, PrimitiveMesh::Sphere, -60);
    auto beyond = place(100, PrimitiveMesh::Sphere, 2000);
    auto aside = place(100, PrimitiveMesh::Capsule, 0);
    // Moves these 500 units to the right. Their depth is the same as that of the visible cubes
    // earlier, so only the side of the view can rule them out.
    for (SceneObject* o : aside) {
        o->transform().setPosition(o->transform().position() + Vec3{500, 0, 0});
    }
    const Count unseen = frame();
    EXPECT_EQ(unseen.items, 0u);
}

TEST_F(RendererTest, TheSameFrameSavesTheSamePngBytes) {
    Sprite apple;
    apple.glyph = "\xF0\x9F\x8D\x8E";
    std::vector<std::string> files;
    // Each run starts with a new world and a new renderer, so the bytes can't match merely because
    // something was kept from the run before.
    for (int run = 0; run < 2; ++run) {
        World w;
        w.log().setConsole(false);
        w.addService<CameraSystem>(w);
        RendererSettings s;
        s.width = 96;
        s.height = 64;
        s.headless = true;
        Renderer& r = w.addService<Renderer>(w, s);
        auto& cam = w.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 1, -5});
        auto& sphere = createPrimitive(w, PrimitiveMesh::Sphere);
        sphere.transform().setLocalEulerAngles({10, 20, 0});
        auto& icon = w.createObject("Icon").addComponent<SpriteRenderer>();
        icon.sprite = &apple;
        icon.transform().setPosition({1, 1, 0});
        DrawList list;
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "Same every time";
        text.rect = {0, 40, 96, 24};
        list.add(text);
        r.setOverlay(&list);
        const auto path = shots.path() / ("run" + std::to_string(run) + ".png");
        r.requestCapture(path);
        w.step(0.02f);
        // The file is read right after the step, so the capture has to be written completely
        // within it.
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // If neither file had been written, both would read as empty and compare equal; the size check
    // rules that out.
    ASSERT_GT(files[0].size(), 100u);
    EXPECT_EQ(files[0], files[1]);
}

TEST_F(RendererTest, AnOffScreenFrameResizesWithTheCameraAndTellsItsHandler) {
    Renderer& r = makeRenderer(64, 32);
    Camera& cam = makeCamera({0, 0, -10});
    std::vector<std::pair<int, int>> told;
    r.setResizeHandler([&](int w, int h) { told.emplace_back(w, h); });
    // The camera was made at 64 by 32 and is not touched again, so its new size below can only
    // come from the renderer.
    r.resize(120, 90);
    overlay.rect({100, 80, 20, 10}, Color{0, 0, 1, 1});  // only inside the larger frame
    world.step(0.02f);
    EXPECT_EQ(r.width(), 120);
    EXPECT_EQ(r.height(), 90);
    EXPECT_EQ(cam.screenSize(), Vec2(120, 90));  // the world camera's aspect follows
    // The rectangle covers columns 100 to 119 and rows 80 to 89, which did not exist in the old
    // frame.
    EXPECT_TRUE(near(r.pixel(110, 85), {0, 0, 1, 1})) << describe(r.pixel(110, 85));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{120, 90}}));
    // Columns run from 0 to 119, so 120 is the first one outside. Reading there gives a clear
    // colour instead of failing.
    EXPECT_EQ(r.pixel(120, 45), Color::clear());  // outside the frame
}

}  // namespace
}  // namespace altar
