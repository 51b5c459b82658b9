#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace altar {

// What the program was asked to do on its command line.
struct AppOptions {
    std::filesystem::path dataDir;  // empty: the platform's default data folder
    std::filesystem::path contentDir = "content";
    std::string scene;      // empty: the first scene of the build list
    bool headless = false;  // forced off-screen (also when there is no display)
    std::uint64_t seed = 1;
    std::optional<float> fixedDt;        // seconds per frame for repeatable runs
    std::optional<std::int64_t> frames;  // stop after this many frames
    std::filesystem::path script;
    std::filesystem::path record;
    std::filesystem::path replay;
    bool force = false;          // replay a recording made by another version or content
    bool flightRecorder = true;  // every run records itself to the data folder's Recordings
    std::filesystem::path dump;  // written when the run ends
    std::filesystem::path screenshotDir;
    bool checkContent = false;
    std::filesystem::path checkContentDir;
    bool debugPhysics = false;
    // The frame's size in pixels (the window's first size); none: the window as it was left,
    // or 960x540.
    std::optional<std::pair<int, int>> size;
    // The calendar starts at this second count and moves with the frames (repeatable dates).
    std::optional<std::int64_t> clockStart;
    // The simulated game-services backend: "signed-in", "signed-out", "refusing", "silent".
    std::string gameServices = "signed-in";
    // Settings of the simulated ad network (a JSON object of its keys), on top of the
    // content's "ads/simulated_network.json".
    std::filesystem::path adsSim;
    // An outside challenge server the daily challenges ask instead of their settings' source.
    std::string challengeServer;
    // The simulated store's settings; empty: the content's "store/SimulatedStore.json".
    std::filesystem::path storeSim;
    bool showHelp = false;
};

struct ParsedOptions {
    AppOptions options;
    int exitCode = -1;  // >= 0: stop now with this code (help printed, or a usage error)
};

ParsedOptions parseOptions(int argc, char** argv);

// The running program's own file; empty when it cannot be told.
std::filesystem::path programLocation();
// The content folder the program at `program` uses without --content: the first of the
// installed folder (../share/altarcraft/content), ../content and ./content beside it that
// holds a build list, else "content" in the working folder.
std::filesystem::path contentFolderBeside(const std::filesystem::path& program);

// True when a window system is reachable (DISPLAY or WAYLAND_DISPLAY is set).
bool displayAvailable();

}  // namespace altar
