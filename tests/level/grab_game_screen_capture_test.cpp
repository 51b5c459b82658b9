// Kept apart from the scene fixture: the renderer and the physics layer each define a
// DebugShape of their own, so one file cannot include both.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "level/grab_game_screen.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/renderer.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// A bare world with scripted input and the controller, but no renderer, so a test can run without
// one or add its own. The input service needs the world and the script needs the input, hence the
// member order.
struct CaptureWorld {
    World world;
    Input& input = world.addService<Input>(world.log());
    ScriptedInput& script = input.addSource<ScriptedInput>();
    // The object's address in the name keeps the folders of worlds that exist at the same time
    // apart.
    std::filesystem::path shots =
        std::filesystem::temp_directory_path() /
        ("altar-gg-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));

    CaptureWorld() {
        world.log().setConsole(false);
        world.createObject("Controller").addComponent<GrabGameScreen>();
    }
    ~CaptureWorld() {
        std::error_code ec;
        // The overload with an error code does not throw, so the destructor copes with a folder
        // that cannot be removed.
        std::filesystem::remove_all(shots, ec);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world.step(0.02f);
        }
    }
};

TEST(GrabGameScreen, PWritesTheScreenshotThroughTheRendererOrSkipsWithoutOne) {
    {
        CaptureWorld c;
        c.run(1);
        c.script.press(Key::P);
        c.run(2);
        EXPECT_EQ(c.world.log().count(
                      "GrabGameScreen on Controller: no renderer; screenshot gg.png skipped"),
                  1u);
    }
    // Lets SDL run without a display; it has to be set before the renderer is created.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    CaptureWorld c;
    RendererSettings settings;
    settings.width = 64;
    settings.height = 48;
    settings.headless = true;
    settings.screenshotFolder = c.shots;
    Renderer& renderer = c.world.addService<Renderer>(c.world, settings);
    c.run(1);
    // Another key must not trigger a capture.
    c.script.press(Key::Q);
    c.run(3);
    EXPECT_TRUE(renderer.savedCaptures().empty());
    c.script.keyDown(Key::P);
    c.run(5);  // held: one capture, on the frame it went down
    ASSERT_EQ(renderer.savedCaptures().size(), 1u);
    EXPECT_EQ(renderer.savedCaptures()[0], c.shots / "gg.png");
    EXPECT_TRUE(std::filesystem::exists(c.shots / "gg.png"));
}

}  // namespace
}  // namespace altar
