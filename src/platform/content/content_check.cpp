/*
 * Exercises a whole content folder and counts the problems found. It reads the build list, builds
 * each scene file in a world of its own, then loads every resource path, all against one library
 * so that its report gathers the errors.
 */
#include "platform/content/content_check.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/content/asset_library.h"
#include "platform/content/scene_files.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace altar {

namespace fs = std::filesystem;

int checkContent(AssetLibrary& library) {
    ContentReport& report = library.report();
    // The report may already hold errors from earlier use of the library, so only the increase is
    // returned.
    const int before = report.errors();
    std::error_code ec;
    if (!fs::is_directory(library.contentDir(), ec)) {
        report.error(library.fileLabel(""), "", "no content folder there");
        return report.errors() - before;
    }
    // Called for its error lines alone; if the list was read before, it adds none.
    library.buildList();

    const fs::path scenes = library.contentDir() / "scenes";
    std::vector<fs::path> sceneFiles;
    if (fs::is_directory(scenes, ec)) {
        for (fs::directory_iterator it(scenes, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->is_regular_file(ec) && !it->path().filename().string().starts_with(".")) {
                sceneFiles.push_back(it->path());
            }
        }
    }
    std::sort(sceneFiles.begin(), sceneFiles.end());
    for (const auto& file : sceneFiles) {
        if (file.extension() != ".json") {
            report.error(library.fileLabel(file.lexically_relative(library.contentDir())), "",
                         "not a content file (expected .json)");
            continue;
        }
        // A scratch world per scene: its objects are built and dropped, nothing runs.
        World scratch;
        scratch.log().setConsole(false);
        scratch.beginBuild();
        buildSceneFile(scratch, library, file.stem().string());
    }

    for (const auto& path : library.resourcePaths()) {
        // Loading reports the file's own problems.
        const int beforeLoad = report.errors();
        // An asset a scene has already loaded and found broken adds no new errors here, so it gets
        // this one line under its path.
        if (library.find(path) == nullptr && report.errors() == beforeLoad) {
            report.error(path, "", "could not be loaded");
        }
    }
    return report.errors() - before;
}

int checkContent(const fs::path& dir, TypeRegistry& types, Log& log) {
    // A fresh library has nothing cached, so each problem is met and counted anew.
    AssetLibrary library(types, dir, log);
    return checkContent(library);
}

}  // namespace altar
