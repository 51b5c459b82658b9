#pragma once

#include <filesystem>
#include <string>

#include "platform/camera/camera_system.h"
#include "platform/content/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/physics_world.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"
#include "support/temp_folder.h"

namespace altar::testing {

// A world with the services game components expect: scripted input, UI, physics, cameras,
// a preference store and a data folder in a temporary folder. The log stays off the console.
struct GameWorld {
    TempFolder folder;
    World world;
    TypeRegistry& types = world.addService<TypeRegistry>();
    Input& input = world.addService<Input>(world.log());
    ScriptedInput& script = input.addSource<ScriptedInput>();
    UiSystem& ui = world.addService<UiSystem>();
    PhysicsWorld& physics = world.addService<PhysicsWorld>(world);
    CameraSystem& cameras = world.addService<CameraSystem>(world);
    PreferenceStore& prefs =
        world.addService<PreferenceStore>(world.log(), folder.path() / "prefs.sqlite");
    DataFolder& data = world.addService<DataFolder>(world.log(), folder.path() / "data");

    GameWorld() { world.log().setConsole(false); }

    void run(int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) {
            world.step(dt);
        }
    }
    void runSeconds(float seconds, float dt = 0.02f) {
        run(static_cast<int>(seconds / dt + 0.5f), dt);
    }
};

}  // namespace altar::testing
