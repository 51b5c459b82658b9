/*
 * Switches scenes in two steps. Load stores an action in the world's LoaderState and then loads
 * the Loading scene; LoaderCallback later takes that action out and runs it. The action creates a
 * runner object and starts a routine on it that loads the target scene. The routine puts its load
 * into the same state, where GetLoadingProgress reads it.
 */
#include "appflow/loader.h"

#include <string>

#include "appflow/loader_state.h"
#include "appflow/loading_game_object.h"
#include "platform/core/scene_object.h"
#include "platform/time/routine.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// The name is taken by value so that the coroutine keeps its own copy across its waits.
Routine loadSceneInBackground(World& world, std::string name) {
    co_await NextFrame{};
    std::shared_ptr<const SceneLoad> load = world.scenes().loadInBackground(name);
    if (LoaderState* state = world.service<LoaderState>()) {
        // A null load is stored too, and GetLoadingProgress then reports 1.
        state->loadingAsyncOperation = load;
    }
    if (!load) {
        co_return;
    }
    while (!load->isDone()) {
        co_await NextFrame{};
    }
}

}  // namespace

std::string_view Loader::sceneName(Scene scene) {
    switch (scene) {
        case Scene::GameScene:
            return "GameScene";
        case Scene::Loading:
            return "Loading";
        case Scene::MainMenu:
            return "MainMenu";
    }
    return "";
}

LoaderState& Loader::state(World& world) {
    if (LoaderState* s = world.service<LoaderState>()) {
        return *s;
    }
    return world.addService<LoaderState>();
}

void Loader::Load(World& world, Scene scene) {
    const std::string name(sceneName(scene));
    // Another Load before the callback replaces this action, so only the latest target is loaded.
    state(world).onLoaderCallback = [&world, name] {
        SceneObject& runner = world.createObject("Loading Game Object");
        runner.addComponent<LoadingGameObject>();
        world.scheduler().start(runner, loadSceneInBackground(world, name));
    };
    world.scenes().load(sceneName(Scene::Loading));
}

float Loader::GetLoadingProgress(World& world) {
    const LoaderState* s = world.service<LoaderState>();
    if (s == nullptr || !s->loadingAsyncOperation) {
        return 1;
    }
    return s->loadingAsyncOperation->progress();
}

void Loader::LoaderCallback(World& world) {
    LoaderState& s = state(world);
    if (!s.onLoaderCallback) {
        return;
    }
    // Cleared before it runs, so an action that asks for another load keeps the new one.
    auto action = std::move(s.onLoaderCallback);
    s.onLoaderCallback = nullptr;
    action();
}

}  // namespace altar
