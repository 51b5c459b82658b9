#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

class SceneObject;

// One loaded scene: its name, its place in the build list and its root objects in order.
// The world owns the scenes; a scene owns its roots, which own the rest.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* findRoot(std::string_view name) const;

  private:
    friend class World;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

// A value naming a scene of the build; empty when no scene is set.
struct SceneRef {
    std::string sceneName;

    const std::string& name() const { return sceneName; }
    bool empty() const { return sceneName.empty(); }
    bool operator==(const SceneRef&) const = default;
};

}  // namespace altar
