#pragma once

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_registry.h"
#include "platform/audio/audio_system.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_system.h"
#include "platform/content/asset_library.h"
#include "platform/content/scene_files.h"
#include "platform/content/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "platform/web/web_pump.h"
#include "platform/world/world.h"

namespace altar::bench {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("altar-bench-" + tag + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// The shipped Level1 with the program's services in the program's order, off-screen and
// without an audio device. With `render` false there is no renderer, so a frame is the
// game's own work only.
struct LevelPlay {
    ScratchFolder data{"level"};
    World world;
    UiSystem* ui = nullptr;

    // `screen` is the frame's size in pixels.
    explicit LevelPlay(bool render, Vec2 screen = {960, 540}) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        world.log().setConsole(false);
        Log& log = world.log();
        auto& types = world.addService<TypeRegistry>();
        registerAllTypes(types);
        world.addService<AssetLibrary>(types, ALTAR_SHIPPED_CONTENT, log);
        world.addService<DataFolder>(log, data.path());
        world.addService<PreferenceStore>(log, data.path() / PreferenceStore::kFileName);
        world.addService<WebPump>(log);
        auto& input = world.addService<Input>(log);
        input.addSource<ScriptedInput>();
        ui = &world.addService<UiSystem>();
        world.addService<PhysicsWorld>(world);
        auto& cameras = world.addService<CameraSystem>(world);
        world.addService<CameraRig>(world);
        AudioSettings audio;
        audio.contentRoot = ALTAR_SHIPPED_CONTENT;
        audio.openDevice = false;
        world.addService<AudioSystem>(world, audio);
        if (render) {
            RendererSettings video;
            video.width = static_cast<int>(screen.x);
            video.height = static_cast<int>(screen.y);
            video.headless = true;
            video.contentRoot = ALTAR_SHIPPED_CONTENT;
            video.screenshotFolder = data.path() / "Screenshots";
            auto& renderer = world.addService<Renderer>(world, video);
            ui->setTextMeasurer(&renderer);
            UiSystem* u = ui;
            renderer.setOverlayProvider([u] { return &u->drawList(); });
        }
        ui->setScreenSize(screen);
        cameras.setScreenSize(screen);
        useContentScenes(world);
    }

    bool load() { return world.scenes().loadNow("Level1"); }

    // Past the intro popup and the countdown to start: the level is being played.
    bool play() {
        for (int i = 0; i < 3; ++i) {
            world.step(1.0f / 60);
        }
        SceneObject* button = world.findObject("PopupCanvas/IntroPopup/Panel/PlayButton");
        Button* b = button != nullptr ? button->getComponent<Button>() : nullptr;
        if (b == nullptr) {
            return false;
        }
        b->invoke();
        // The countdown runs out in quarter-second frames (the longest one frame may take),
        // so a drawing world does not draw two hundred frames to get there.
        for (int i = 0; i < 14; ++i) {
            world.step(0.25f);
        }
        return true;
    }

    void frame() { world.step(1.0f / 60); }
};

}  // namespace altar::bench
