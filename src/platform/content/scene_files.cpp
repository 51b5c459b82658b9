/*
 * Turns scene files and the content's build list into scenes a World can load. useContentScenes
 * installs entries made by readBuildList; each entry holds a builder that reads its file only when
 * called, through buildSceneFile and a TreeReader. Problems go to the library's report, except a
 * missing AssetLibrary service, which goes to the world's log.
 */
#include "platform/content/scene_files.h"

#include "platform/content/asset_library.h"
#include "platform/content/content_file.h"
#include "platform/content/tree_reader.h"
#include "platform/world/world.h"

namespace altar {

bool buildSceneFile(World& world, AssetLibrary& library, std::string_view sceneName) {
    // "Level1" gives scenes/Level1.json, relative to the content folder.
    const std::filesystem::path relative =
        std::filesystem::path("scenes") / (std::string(sceneName) + ".json");
    const std::string label = library.fileLabel(relative);
    std::string problem;
    std::optional<FieldJson> read = readContentJson(library.contentDir() / relative, &problem);
    if (!read) {
        library.report().error(label, "", problem);
        return false;
    }
    FieldJson& json = *read;
    if (!json.is_object() || !json.contains("objects")) {
        library.report().error(label, "", "expected an object with a list of objects");
        return false;
    }
    // An unknown key fails the scene but does not stop the build, so problems inside the objects
    // are reported in the same run.
    bool ok = true;
    for (const auto& [key, value] : json.items()) {
        if (key != "objects") {
            library.report().error(label, key, "unknown key");
            ok = false;
        }
    }
    std::vector<SceneObject*> built;
    TreeReader reader(library, label);
    // The build stands left of && so that it runs even when ok is already false.
    return reader.build(world, json["objects"], nullptr, built) && ok;
}

SceneBuilder sceneFileBuilder(std::string sceneName) {
    // The closure owns its copy of the name because it runs later, and it looks the library up on
    // each call.
    return [name = std::move(sceneName)](World& world, Scene&) {
        AssetLibrary* library = world.service<AssetLibrary>();
        if (library == nullptr) {
            world.log().error("Scene '" + name + "' needs the AssetLibrary service");
            return false;
        }
        return buildSceneFile(world, *library, name);
    };
}

std::vector<SceneEntry> readBuildList(AssetLibrary& library) {
    std::vector<SceneEntry> entries;
    // An empty result can mean a broken list or one without scenes; buildListValid tells them
    // apart.
    if (!library.buildListValid()) {
        return entries;
    }
    for (const auto& name : library.buildList()) {
        entries.push_back({name, sceneFileBuilder(name)});
    }
    return entries;
}

bool useContentScenes(World& world) {
    AssetLibrary* library = world.service<AssetLibrary>();
    if (library == nullptr) {
        world.log().error("Content scenes need the AssetLibrary service");
        return false;
    }
    // Checked before setBuildList, so a broken list leaves the world's present one in place.
    if (!library->buildListValid()) {
        return false;
    }
    auto entries = readBuildList(*library);
    world.scenes().setBuildList(std::move(entries));
    return true;
}

}  // namespace altar
