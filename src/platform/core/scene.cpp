/*
 * Searches the root objects in order, so the first of several with the same name is returned.
 */
#include "platform/core/scene.h"

#include "platform/core/scene_object.h"

namespace altar {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// Defined here because destroying roots_ needs the complete SceneObject.
Scene::~Scene() = default;

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace altar
