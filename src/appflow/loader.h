#pragma once

#include <string_view>

namespace altar {

class World;
struct LoaderState;

// Loads a scene through the "Loading" scene: the loading scene shows a progress bar while the
// target scene loads in the background. Its state lives in the world's LoaderState service,
// made on first use.
class Loader {
  public:
    // Each scene is loaded by its enumerator's name.
    enum class Scene { GameScene, Loading, MainMenu };

    static void Load(World& world, Scene scene);
    // Progress of the background load from 0 to 1; 1 when none has started.
    static float GetLoadingProgress(World& world);
    // Runs the stored action once, if any.
    static void LoaderCallback(World& world);

    static std::string_view sceneName(Scene scene);

  private:
    static LoaderState& state(World& world);
};

}  // namespace altar
