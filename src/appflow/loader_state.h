#pragma once

#include <functional>
#include <memory>

#include "platform/world/frame_system.h"
#include "platform/world/scene_manager.h"

namespace altar {

// What the loader keeps between the scene that asks for a load and the loading scene that
// carries it out. A world service rather than class-wide data, so each world (and each test)
// has its own.
struct LoaderState : ServiceBase {
    std::function<void()> onLoaderCallback;                  // runs once, in the loading scene
    std::shared_ptr<const SceneLoad> loadingAsyncOperation;  // the background load, if any
};

}  // namespace altar
