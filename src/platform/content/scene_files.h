#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/world/scene_manager.h"

namespace altar {

class AssetLibrary;
class World;

// Scenes of the content folder: build.json names them in build order,
//     {"scenes": ["LevelScreen", "Level1"]}
// and scenes/NAME.json holds each one's root objects (see TreeReader for an object),
//     {"objects": [{"name": "Canvas", ...}, ...]}

// One entry per scene of the build list, in order, each building its scene file through the
// world's AssetLibrary; empty (after reporting) when the build list is broken.
std::vector<SceneEntry> readBuildList(AssetLibrary& library);
// Makes the content's build list the world's (its AssetLibrary service must be there), so
// world.scenes().load("LevelScreen") loads from content. False when the list is broken.
bool useContentScenes(World& world);
// Builds scenes/NAME.json through the world's AssetLibrary. A broken file builds nothing
// that stays: the scene load is refused and the old scene kept.
SceneBuilder sceneFileBuilder(std::string sceneName);
// Builds the root objects of scenes/NAME.json into the world's active scene without running
// their creation steps; false after reporting every problem (the objects are then the
// caller's to discard).
bool buildSceneFile(World& world, AssetLibrary& library, std::string_view sceneName);

}  // namespace altar
