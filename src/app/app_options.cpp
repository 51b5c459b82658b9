/*
 * Turns the command line into AppOptions with CLI11, and finds the program's own file, its content
 * folder and whether a display is reachable. parseOptions binds some options straight to the
 * result and others to locals; the validators run inside app.parse, and the locals are copied over
 * once it succeeds. Without --content, programLocation feeds contentFolderBeside, which picks the
 * folder.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "app/program_version.h"
#include "platform/text/number_format.h"

namespace altar {

namespace {
// A frame is cut to at most 0.25 s anyway: a fixed step beyond a second, or below a tenth of
// a millisecond, is a typing error (the message below names both).
constexpr double kMinFixedDt = 0.0001;
constexpr double kMaxFixedDt = 1.0;

// Takes the whole text as an unsigned 64-bit decimal or gives nothing. from_chars accepts no minus
// sign here and reports overflow, so "-1" and "18446744073709551616" are refused; "12a" stops at
// the letter, short of the end, and is refused too.
std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// "WIDTHxHEIGHT", each 16..8192.
std::optional<std::pair<int, int>> parseFrameSize(std::string_view text) {
    // "1280x720" splits at index 4 into 1280 and 720. The first lower-case x divides the text, so
    // "1280x720x2" leaves "720x2" for the height, which does not parse to its end.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = [](std::string_view digits) -> std::optional<int> {
        int value = 0;
        const char* end = digits.data() + digits.size();
        const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
        if (digits.empty() || ec != std::errc() || ptr != end || value < 16 || value > 8192) {
            return std::nullopt;
        }
        return value;
    };
    const auto w = number(text.substr(0, x));
    const auto h = number(text.substr(x + 1));
    if (!w || !h) {
        return std::nullopt;
    }
    return std::pair{*w, *h};
}
}  // namespace

ParsedOptions parseOptions(int argc, char** argv) {
    ParsedOptions parsed;
    // Options bound to fields of o are written during app.parse, so parsed must stay in place
    // until then.
    AppOptions& o = parsed.options;
    CLI::App app{"altarcraft: a crafting game. Without a display it plays the tour headless."};
    std::string dataDir, contentDir = o.contentDir.string(), script, record, replay, dump,
                         screenshotDir;
    float fixedDt = 0;
    std::int64_t frames = 0;
    app.add_option("--data-dir", dataDir, "Folder for saves, preferences and service files");
    auto* contentOpt = app.add_option(
        "--content", contentDir,
        "Content folder (default: the one installed beside the program, else ./content)");
    app.set_version_flag("--version", std::string("altarcraft ") + kProgramVersion);
    app.add_option("--scene", o.scene, "Scene to start in (default: first of the build list)");
    app.add_flag("--headless", o.headless, "Run off-screen, without a window");
    // Read as text: the flag parser would wrap -1 and saturate numbers beyond 64 bits.
    std::string seedText = std::to_string(o.seed);
    app.add_option("--seed", seedText, "Seed of the random numbers")
        ->capture_default_str()
        ->check(
            [](const std::string& text) -> std::string {
                // CLI11 takes an empty string from a validator as success and any other text as
                // the error message.
                return parseSeed(text) ? std::string()
                                       : std::string(
                                             "must be a whole number from 0 to "
                                             "18446744073709551615");
            },
            "SEED");
    // NaN passes every comparison, so the range is checked on the parsed text itself.
    auto* fixed =
        app.add_option("--fixed-dt", fixedDt, "Fixed seconds per frame")
            ->check(
                [](const std::string& text) -> std::string {
                    const auto v = parseDouble(text);
                    // Written as what must hold: both comparisons are false for NaN, so it is
                    // refused, while 0.0001 and 1 themselves pass.
                    return v && *v >= kMinFixedDt && *v <= kMaxFixedDt
                               ? std::string()
                               : std::string("must be a number of seconds from 0.0001 to 1");
                },
                "SECONDS");
    auto* framesOpt = app.add_option("--frames", frames, "Stop after this many frames")
                          ->check(CLI::NonNegativeNumber);
    app.add_option("--script", script, "Automation script to play");
    auto* recordOpt = app.add_option("--record", record, "Record input and frame times to a file");
    auto* replayOpt =
        app.add_option("--replay", replay, "Replay a recording and stop")->check(CLI::ExistingFile);
    // Giving both --record and --replay becomes a parse error, which ends in exit code 2.
    recordOpt->excludes(replayOpt);
    app.add_flag("--force", o.force,
                 "Replay a recording made with other content or another program version");
    bool noFlightRecorder = false;
    app.add_flag("--no-flight-recorder", noFlightRecorder,
                 "Do not keep this run's recording in the data folder's Recordings");
    app.add_option("--dump", dump, "Write the state dump to this file when the run ends");
    app.add_option("--screenshot-dir", screenshotDir, "Folder for screenshots");
    // DIR may be left out, so whether the check was asked for is read from count() below, not from
    // the folder.
    auto* check = app.add_option("--check-content", o.checkContentDir,
                                 "Validate every content file (of DIR, default --content) and exit")
                      ->expected(0, 1);
    app.add_flag("--debug-physics", o.debugPhysics, "Draw collider outlines");
    std::string sizeText;
    auto* sizeOpt =
        app.add_option("--size", sizeText, "Frame size WIDTHxHEIGHT in pixels (16 to 8192 each)")
            ->check(
                [](const std::string& text) {
                    return parseFrameSize(text) ? std::string() : "expected WIDTHxHEIGHT";
                },
                "WxH");
    std::int64_t clockStart = 0;
    auto* clockOpt = app.add_option("--clock-start", clockStart,
                                    "Start the calendar at this second count (seconds since year "
                                    "1, local time); it then moves with the frames")
                         ->check(CLI::Range(std::int64_t{0}, std::int64_t{315'537'897'599}));
    app.add_option("--game-services", o.gameServices,
                   "The simulated game-services backend: signed-in, signed-out, refusing or silent")
        ->check(CLI::IsMember({"signed-in", "signed-out", "refusing", "silent"}))
        ->capture_default_str();
    std::string adsSim;
    app.add_option("--ads-sim", adsSim,
                   "Settings of the simulated ad network: a JSON object of its keys")
        ->check(CLI::ExistingFile);
    app.add_option("--challenge-server", o.challengeServer,
                   "Ask the challenge server at this http address for daily challenges");
    std::string storeSim;
    app.add_option("--store-sim", storeSim,
                   "The simulated store's settings (JSON: latencyFrames, init, products)");
    try {
        // Help and version requests also arrive as exceptions. Their types derive from ParseError,
        // so their handlers must stand before the general one.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // app.exit prints the text and returns CLI11's own code, which is narrowed here to 0 or 2.
        parsed.exitCode = app.exit(e) == 0 ? 0 : 2;
        return parsed;
    } catch (const CLI::CallForVersion& e) {
        parsed.exitCode = app.exit(e) == 0 ? 0 : 2;
        return parsed;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        // The locals have not been copied into the options yet, so a caller must look at exitCode
        // before using them.
        parsed.exitCode = 2;
        return parsed;
    }
    // The validator has already accepted a given seed, and without --seed the text still holds the
    // default's digits.
    o.seed = parseSeed(seedText).value_or(o.seed);
    o.dataDir = dataDir;
    // Without --content the default text in contentDir is passed over and the folders around the
    // program are searched.
    o.contentDir = contentOpt->count() > 0 ? std::filesystem::path(contentDir)
                                           : contentFolderBeside(programLocation());
    o.script = script;
    o.record = record;
    o.replay = replay;
    o.flightRecorder = !noFlightRecorder;
    o.dump = dump;
    o.adsSim = adsSim;
    o.storeSim = storeSim;
    o.screenshotDir = screenshotDir;
    // count() tells an option left out from one given the local's starting value: --frames 0 sets
    // frames to 0, while no --frames leaves it empty. The fixed step, the clock and the size
    // follow the same rule.
    if (fixed->count() > 0) {
        o.fixedDt = fixedDt;
    }
    if (framesOpt->count() > 0) {
        o.frames = frames;
    }
    if (clockOpt->count() > 0) {
        o.clockStart = clockStart;
    }
    if (sizeOpt->count() > 0) {
        o.size = parseFrameSize(sizeText);
    }
    o.checkContent = check->count() > 0;
    // Must come after contentDir is settled above, since a bare --check-content validates that
    // folder.
    if (o.checkContent && o.checkContentDir.empty()) {
        o.checkContentDir = o.contentDir;
    }
    return parsed;
}

std::filesystem::path programLocation() {
    std::error_code ec;
    // /proc/self/exe is Linux's link to the running executable. The error_code form does not
    // throw, so a failure becomes an empty path, which contentFolderBeside takes as nowhere to
    // search.
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path contentFolderBeside(const std::filesystem::path& program) {
    if (!program.empty()) {
        // For /opt/game/bin/altarcraft this is /opt/game/bin, and the candidates are
        // /opt/game/share/altarcraft/content, /opt/game/content and /opt/game/bin/content, in that
        // order.
        const std::filesystem::path bin = program.parent_path();
        // Installed (PREFIX/bin and PREFIX/share/altarcraft/content), then the build folder of
        // a source tree (content beside the build folder), then a folder unpacked as one.
        for (const auto& candidate : {bin.parent_path() / "share" / "altarcraft" / "content",
                                      bin.parent_path() / "content", bin / "content"}) {
            std::error_code ec;
            // A folder counts when it holds build.json; a path that is missing or cannot be read
            // gives false, and the search goes on.
            if (std::filesystem::is_regular_file(candidate / "build.json", ec)) {
                return candidate;
            }
        }
    }
    // A relative path, so it depends on the working folder at the time it is used.
    return "content";
}

bool displayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace altar
