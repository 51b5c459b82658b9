/*
 * Holds the build list and turns load requests into scene switches. A plain load only records a
 * position in pending_, while a background load is a shared record that endOfFrame advances until
 * it claims pending_ itself. Both then go through switchTo, which loadNow calls directly. Unknown
 * scenes are refused when requested, so switchTo relies on a valid position.
 */
#include "platform/world/scene_manager.h"

#include "platform/world/world.h"

namespace altar {

namespace {
// nameAt returns a reference, so a position out of range needs a string that outlives the call.
const std::string kNoName;
}

void SceneManager::addScene(std::string name, SceneBuilder build) {
    entries_.push_back({std::move(name), std::move(build)});
}

int SceneManager::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const std::string& SceneManager::nameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        return kNoName;
    }
    return entries_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::load(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        world_.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    // A second load in the same frame overwrites this one; the last request is the one carried
    // out.
    pending_ = index;
    return true;
}

bool SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        world_.log().error("Scene build position " + std::to_string(buildIndex) +
                           " is not in the build list");
        return false;
    }
    pending_ = buildIndex;
    return true;
}

std::shared_ptr<const SceneLoad> SceneManager::loadInBackground(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        world_.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoad>();
    op->name_ = std::string(name);
    op->buildIndex_ = index;
    background_.push_back(op);
    return op;
}

bool SceneManager::loadNow(std::string_view name) {
    const int index = buildIndexOf(name);
    if (index < 0) {
        world_.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    return switchTo(index);
}

void SceneManager::endOfFrame() {
    // Background loads advance one step per frame; the first to finish switches.
    std::shared_ptr<SceneLoad> finished;
    // With 4 background frames progress goes 0.25, 0.5, 0.75, 1. If two loads reach 1 together,
    // the first is taken and the other stays in the list at 1 until the next frame's call.
    for (auto& op : background_) {
        op->progress_ =
            std::min(1.0f, op->progress_ + 1.0f / static_cast<float>(backgroundFrames_));
        if (op->progress_ >= 1.0f && !finished) {
            finished = op;
        }
    }
    if (finished) {
        std::erase(background_, finished);
        pending_ = finished->buildIndex_;
    }
    if (!pending_) {
        return;
    }
    const int index = *pending_;
    // Cleared before switching, so a load requested by the builder or by a loaded handler stays
    // queued for the next frame's end.
    pending_.reset();
    switchTo(index);
    if (finished) {
        finished->done_ = true;
    }
}

bool SceneManager::switchTo(int buildIndex) {
    const SceneEntry& entry = entries_[static_cast<std::size_t>(buildIndex)];
    // The new scene replaces the old inside the world; builders refusing their content leave
    // the old scene in place.
    Scene* scene = world_.beginSceneSwitch(entry.name, buildIndex);
    // An entry without a builder counts as built and gives an empty scene.
    const bool built = entry.build ? entry.build(world_, *scene) : true;
    if (!world_.finishSceneSwitch(built)) {
        world_.log().error("Scene '" + entry.name + "' could not be loaded");
        return false;
    }
    SceneLoadedEventArgs args{&world_.activeScene()};
    onSceneLoaded.raise(this, args);
    world_.notifySceneLoaded();
    return true;
}

}  // namespace altar
