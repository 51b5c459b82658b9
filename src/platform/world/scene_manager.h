#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/event.h"

namespace altar {

class World;
class Scene;

// Builds the objects of a scene into the world (the new scene is already the active one).
// Returns false when the scene cannot be built; the load is then refused.
using SceneBuilder = std::function<bool(World&, Scene&)>;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
};

struct SceneLoadedEventArgs {
    Scene* scene = nullptr;
};

// A scene being loaded in the background: progress runs from 0 to 1 over a few frames, then
// the switch happens at the end of that frame and the load reports done.
class SceneLoad {
  public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    int buildIndex_ = -1;
    float progress_ = 0;
    bool done_ = false;
};

// The build list and scene switching. A load replaces the active scene at the end of the
// frame: the old scene's objects are destroyed, the new one is built, its creation steps run,
// then `onSceneLoaded` is raised, and its start steps follow in the next frame.
class SceneManager {
  public:
    explicit SceneManager(World& world) : world_(world) {}

    void addScene(std::string name, SceneBuilder build);
    void setBuildList(std::vector<SceneEntry> entries) { entries_ = std::move(entries); }
    int sceneCount() const { return static_cast<int>(entries_.size()); }
    // -1 when the build list has no scene of that name.
    int buildIndexOf(std::string_view name) const;
    const std::string& nameAt(int buildIndex) const;

    // Queue a switch for the end of this frame; false (and an error line) if unknown.
    bool load(std::string_view name);
    bool load(int buildIndex);
    std::shared_ptr<const SceneLoad> loadInBackground(std::string_view name);
    // Switch at once; for the start of the run, outside any frame.
    bool loadNow(std::string_view name);
    // Frames a background load takes to reach progress 1.
    void setBackgroundFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }

    bool switchPending() const { return pending_.has_value(); }
    Event<SceneLoadedEventArgs, SceneManager> onSceneLoaded;

    // Called by the world at the end of each frame.
    void endOfFrame();

  private:
    bool switchTo(int buildIndex);

    World& world_;
    std::vector<SceneEntry> entries_;
    std::optional<int> pending_;
    std::vector<std::shared_ptr<SceneLoad>> background_;
    int backgroundFrames_ = 10;
};

}  // namespace altar
