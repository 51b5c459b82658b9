#include "app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/content_hash.h"
#include "app/frame_clock.h"
#include "app/game_automation_host.h"
#include "app/game_registry.h"
#include "app/logs_folder.h"
#include "app/physics_outlines.h"
#include "app/program_version.h"
#include "app/recording_writer.h"
#include "app/recordings_folder.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "platform/audio/audio_system.h"
#include "platform/automation/script_runner.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/camera_system.h"
#include "platform/content/asset_library.h"
#include "platform/content/content_check.h"
#include "platform/content/scene_files.h"
#include "platform/content/type_registry.h"
#include "platform/game_services/simulated_game_services.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/input/window_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/render/renderer.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_path.h"
#include "platform/storage/preference_store.h"
#include "platform/store/simulated_store.h"
#include "platform/ui/ui_system.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_pump.h"
#include "platform/world/world.h"
#include "services/challenges/challenge_host.h"
#include "services/toast/toast.h"

namespace altar {

namespace {

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;
constexpr float kRealFrameCap = 1.0f / 60.0f;
constexpr float kCrashNoticeSeconds = 4.0f;
constexpr float kReadOnlyToastSeconds = 4.0f;

// Runs the script (or feeds nothing) at the very start of each frame, before the input
// service takes in the frame's events, so scripted presses land in the frame they are for.
class AutomationDriver final : public FrameSystem {
  public:
    void setRunner(ScriptRunner* runner) { runner_ = runner; }
    void onInput(World& world) override {
        if (runner_ != nullptr) {
            runner_->beginFrame(world.time().unscaledDeltaTime);
        }
    }

  private:
    ScriptRunner* runner_ = nullptr;
};

std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// The simulated ad network's settings from a file; a file that is not there is fine unless it
// was asked for. False, after a line naming the file and the setting, when it cannot be used.
bool readAdNetworkSettings(const std::filesystem::path& file, bool required,
                           AdNetworkSettings& settings) {
    std::error_code ec;
    if (!required && !std::filesystem::exists(file, ec)) {
        return true;
    }
    const auto text = readWholeFile(file);
    std::string why;
    if (!text) {
        why = "cannot read the file";
    } else if (settings.apply(*text, &why)) {
        return true;
    }
    std::fprintf(stderr, "%s: ad network settings: %s\n", file.c_str(), why.c_str());
    return false;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

// Processor time of this thread (user and system), which the machine's other work disturbs
// far less than wall time.
double threadCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::int64_t storedCoins(const World& world) {
    const PreferenceStore* prefs = world.service<PreferenceStore>();
    return prefs != nullptr ? prefs->getInt("igc_coin", 0) : 0;
}

// "Saves/save_N.txt" with the highest N, or empty when there is none.
std::string newestSaveFile(const std::filesystem::path& dataDir) {
    int best = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / "Saves", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("save_", 0) != 0 || entry.path().extension() != ".txt") {
            continue;
        }
        const std::string digits = name.substr(5, name.size() - 9);
        if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos &&
            digits.size() < 9) {
            best = std::max(best, std::stoi(digits));
        }
    }
    return best > 0 ? "Saves/save_" + std::to_string(best) + ".txt" : std::string();
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    recorder_.reset();
    script_.reset();
    host_.reset();
    // The ad network's threads end before anything they could call into does.
    if (world_) {
        if (auto* ads = world_->service<SimulatedAdNetwork>()) {
            ads->stop();
        }
    }
    world_.reset();
}

int GameApp::run() {
    if (options_.checkContent) {
        Log log;
        TypeRegistry types;
        registerAllTypes(types);
        const int problems = checkContent(options_.checkContentDir, types, log);
        std::printf("%d content problem%s in %s\n", problems, problems == 1 ? "" : "s",
                    options_.checkContentDir.c_str());
        return problems == 0 ? 0 : 2;
    }
    if (!setUp()) {
        return 2;
    }
    const double loopStart = threadCpuSeconds();
    loop();
    loopSeconds_ = threadCpuSeconds() - loopStart;
    return finish();
}

bool GameApp::setUp() {
    headless_ = options_.headless || !displayAvailable();
    if (!options_.replay.empty()) {
        const auto text = readWholeFile(options_.replay);
        std::string error;
        if (text) {
            replay_ = Recording::fromText(*text, error);
        }
        if (!replay_) {
            std::fprintf(stderr, "%s: not a usable recording: %s\n", options_.replay.c_str(),
                         text ? error.c_str() : "cannot read the file");
            return false;
        }
        if (!checkReplayOrigin()) {
            return false;
        }
        options_.seed = replay_->seed;
    }

    world_ = std::make_unique<World>();
    World& world = *world_;
    Log& log = world.log();
    dataDir_ = resolveDataFolderPath(options_.dataDir.empty()
                                         ? std::nullopt
                                         : std::optional<std::filesystem::path>(options_.dataDir),
                                     processEnvironment(), log);
    std::error_code ec;
    // The default headless job plays as a new player; without --data-dir it gets a fresh
    // folder of its own, so it neither trips over nor touches the player's real progress.
    const std::filesystem::path tour = options_.contentDir / "scripts" / "tour.txt";
    const bool playsTour = options_.script.empty() && headless_ && !options_.frames && !replay_ &&
                           std::filesystem::exists(tour);
    if (playsTour && options_.dataDir.empty()) {
        dataDir_ /= "tour-run";
        std::filesystem::remove_all(dataDir_, ec);
    }
    // A replay writes saves as the recorded run did: without --data-dir it starts as a new
    // player in a fresh folder of its own, never in the player's saves.
    if (replay_ && options_.dataDir.empty()) {
        dataDir_ /= "replay-run";
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::filesystem::create_directories(dataDir_, ec);
    // One log file per run, the newest few kept; without one the run still logs to the console.
    if (const auto logFile = LogsFolder(dataDir_ / LogsFolder::kFolderName).startRun();
        logFile.empty() || !log.openFile(logFile)) {
        std::fprintf(stderr, "cannot write a log file in %s\n",
                     (dataDir_ / LogsFolder::kFolderName).string().c_str());
    }
    world.random().reseed(options_.seed);

    // Recorded runs and their replays see the same calendar: a clock that moves with the frames.
    // So does a run given its start (--clock-start), for scenarios that play across days.
    // Every run is recorded unless asked not to be (a replay is its own recording).
    const bool recorded = !replay_ && (options_.flightRecorder || !options_.record.empty());
    if (replay_ || recorded || options_.clockStart) {
        const std::int64_t start = replay_               ? replay_->clockStart
                                   : options_.clockStart ? *options_.clockStart
                                                         : SystemClock().secondCount();
        world.setClock(std::make_unique<FrameClock>(start, world.time()));
        if (recorded && !startRecording(start)) {
            return false;
        }
    }

    log.setTimeStamp(logTimeStamp(world.clock().now()));

    auto& types = world.addService<TypeRegistry>();
    registerAllTypes(types);
    world.addService<AssetLibrary>(types, options_.contentDir, log);
    world.addService<DataFolder>(log, dataDir_).removeLeftoverTemporaries();
    world.addService<PreferenceStore>(log, dataDir_ / PreferenceStore::kFileName);
    world.addService<WebPump>(log);
    auto& gameServices = world.addService<SimulatedGameServices>(
        world, SimulatedGameServices::ModeNamed(options_.gameServices)
                   .value_or(SimulatedGameServices::Mode::SignedIn));
    world.exposeService<GameServices>(gameServices);
    AdNetworkSettings adSettings;
    if (!readAdNetworkSettings(options_.contentDir / "ads" / "simulated_network.json", false,
                               adSettings) ||
        (!options_.adsSim.empty() && !readAdNetworkSettings(options_.adsSim, true, adSettings))) {
        return false;
    }
    world.exposeService<AdSdk>(world.addService<SimulatedAdNetwork>(world, adSettings));
    world.addService<WebBrowser>(log,
                                 headless_ ? WebBrowser::Mode::LogOnly : WebBrowser::Mode::Launch);
    if (!addStore(world)) {
        return false;
    }
    if (!options_.challengeServer.empty()) {
        world.addService<ChallengeHost>(options_.challengeServer);
    }
    auto& driver = world.addService<AutomationDriver>();
    auto& input = world.addService<Input>(log);
    scripted_ = &input.addSource<ScriptedInput>();
    WindowInput* windowInput = headless_ ? nullptr : &input.addSource<WindowInput>();
    auto& ui = world.addService<UiSystem>();
    auto& physics = world.addService<PhysicsWorld>(world);
    auto& physics2d = world.addService<PhysicsWorld2D>(world);  // steps right after the 3D world
    auto& cameras = world.addService<CameraSystem>(world);
    world.addService<CameraRig>(world);
    AudioSettings audio;
    audio.contentRoot = options_.contentDir;
    audio.openDevice = !headless_;
    world.addService<AudioSystem>(world, audio);
    RendererSettings video;
    video.width = kScreenWidth;
    video.height = kScreenHeight;
    video.headless = headless_;
    video.contentRoot = options_.contentDir;
    video.screenshotFolder =
        options_.screenshotDir.empty() ? dataDir_ / "Screenshots" : options_.screenshotDir;
    if (options_.size) {
        video.width = options_.size->first;
        video.height = options_.size->second;
    }
    video.rememberWindow = !headless_ && !options_.size;
    auto& renderer = world.addService<Renderer>(world, video);
    if (!renderer.ready()) {
        return false;  // the renderer's one error line says why
    }

    // The layout, the cameras and the pointer follow the window's size.
    auto followSize = [&ui, &cameras, windowInput](int width, int height) {
        const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
        ui.setScreenSize(size);
        cameras.setScreenSize(size);
        if (windowInput != nullptr) {
            windowInput->setScreenSize(size);
        }
    };
    followSize(renderer.width(), renderer.height());
    renderer.setResizeHandler(followSize);
    ui.setTextMeasurer(&renderer);
    renderer.setOverlayProvider([&ui] { return &ui.drawList(); });
    if (options_.debugPhysics) {
        renderer.setDebugShapesEnabled(true);
        renderer.setDebugShapesProvider([&physics, &physics2d] {
            auto shapes = colliderOutlines(physics);
            auto flat = colliderOutlines(physics2d);
            shapes.insert(shapes.end(), flat.begin(), flat.end());
            return shapes;
        });
    }

    if (!useContentScenes(world)) {
        std::fprintf(stderr, "the content's build list is broken (see the log)\n");
        return false;
    }
    coinsBefore_ = storedCoins(world);
    const std::string first = options_.scene.empty() ? world.scenes().nameAt(0) : options_.scene;
    if (first.empty() || !world.scenes().loadNow(first)) {
        std::fprintf(stderr, "cannot load the scene '%s'\n", first.c_str());
        return false;
    }
    // The player sees their stored progress, and that nothing new will be kept.
    if (const auto* prefs = world.service<PreferenceStore>();
        prefs != nullptr && prefs->readOnly() && Toast::instance.get() != nullptr) {
        Toast::Show(world, "Progress cannot be saved", kReadOnlyToastSeconds);
    }

    // Dumps a script names go into the data folder, like the files it expects there.
    host_ = std::make_unique<GameAutomationHost>(world, *scripted_, dataDir_);
    const std::filesystem::path scriptFile = playsTour ? tour : options_.script;
    if (!scriptFile.empty() && !loadScript(scriptFile)) {
        return false;
    }
    driver.setRunner(script_.get());

    if (replay_) {
        for (const auto& [frame, event] : replay_->events) {
            scripted_->queueAt(frame, event);
        }
    }
    if (recorder_) {
        input.recordEvents([this](std::int64_t frame, const InputEvent& event) {
            if (recorder_) {
                recorder_->event(frame, event);
            }
        });
    }
    return true;
}

// The simulated store, steered by the content's settings or the file of --store-sim.
bool GameApp::addStore(World& world) {
    const bool given = !options_.storeSim.empty();
    const std::filesystem::path file =
        given ? options_.storeSim : options_.contentDir / "store" / "SimulatedStore.json";
    SimulatedStore::Settings settings;
    if (given || std::filesystem::exists(file)) {
        const auto text = readWholeFile(file);
        std::string why = "cannot read the file";
        std::optional<SimulatedStore::Settings> read;
        if (text) {
            read = SimulatedStore::ReadSettings(*text, &why);
        }
        if (!read) {
            std::fprintf(stderr, "%s: not usable store settings: %s\n", file.c_str(), why.c_str());
            return false;
        }
        settings = std::move(*read);
    }
    auto& store =
        world.addService<SimulatedStore>(world, world.service<DataFolder>(), std::move(settings));
    world.exposeService<Store>(store);
    return true;
}

// A recording made with other content or by another version may play differently: refused
// with a one-line reason unless forced, and then played with a warning.
bool GameApp::checkReplayOrigin() {
    std::string differs;
    if (replay_->programVersion != kProgramVersion) {
        differs = "by version " + replay_->programVersion + " (this is " + kProgramVersion + ")";
    } else {
        const std::string here = contentFolderHash(options_.contentDir);
        if (replay_->contentHash != here) {
            differs =
                "with other content (hash " + replay_->contentHash + ", this content " + here + ")";
        }
    }
    if (!differs.empty()) {
        if (!options_.force) {
            std::fprintf(stderr, "%s: recorded %s; --force replays it anyway\n",
                         options_.replay.c_str(), differs.c_str());
            return false;
        }
        std::fprintf(stderr, "warning: %s: recorded %s; replaying it as forced\n",
                     options_.replay.c_str(), differs.c_str());
    }
    if (!replay_->complete) {
        std::printf(
            "%s: the run ended without marking its recording complete; replaying its "
            "%zu whole frames\n",
            options_.replay.c_str(), replay_->frameTimes.size());
    }
    return true;
}

// Opens this run's recording: the file given with --record, or the next one of the data
// folder's Recordings, after keeping what a crashed run left there and dropping the oldest.
bool GameApp::startRecording(std::int64_t clockStart) {
    Log& log = world_->log();
    Recording header;
    header.programVersion = kProgramVersion;
    header.contentHash = contentFolderHash(options_.contentDir);
    header.seed = options_.seed;
    header.clockStart = clockStart;
    if (!options_.record.empty()) {
        recorder_ = RecordingWriter::create(options_.record, header, true, log);
        if (!recorder_) {
            std::fprintf(stderr, "cannot write the recording %s (see the log)\n",
                         options_.record.c_str());
        }
        return recorder_ != nullptr;
    }
    RecordingsFolder folder(dataDir_ / RecordingsFolder::kFolderName, log);
    crashNoticeDue_ = !folder.keepUnfinished().empty() && !headless_;
    const std::filesystem::path file = folder.nextFile();
    if (!file.empty()) {
        recorder_ = RecordingWriter::create(file, header, false, log);
    }
    folder.prune();
    return true;  // a run goes on without its flight recording (the reason is logged)
}

// The toast that tells the player a crashed run's replay is kept. It is part of the run (it
// covers part of the screen), so the recording says when it showed and a replay shows it too.
void GameApp::showCrashNotice() {
    if (replay_) {
        if (replay_->notices.count(frames_) > 0) {
            Toast::Show(*world_, RecordingsFolder::kCrashNotice, kCrashNoticeSeconds);
        }
        return;
    }
    if (!crashNoticeDue_ || !Toast::instance) {
        return;
    }
    crashNoticeDue_ = false;
    Toast::Show(*world_, RecordingsFolder::kCrashNotice, kCrashNoticeSeconds);
    if (recorder_) {
        recorder_->notice(frames_);
    }
}

bool GameApp::loadScript(const std::filesystem::path& file) {
    const auto text = readWholeFile(file);
    if (!text) {
        std::fprintf(stderr, "cannot read the script %s\n", file.c_str());
        return false;
    }
    auto parsed = parseScript(*text, file.filename().string());
    if (!parsed.errors.empty()) {
        for (const auto& e : parsed.errors) {
            std::fprintf(stderr, "%s\n", e.c_str());
        }
        return false;
    }
    script_ = std::make_unique<ScriptRunner>(std::move(parsed.commands), file.filename().string(),
                                             *host_);
    return true;
}

// F11 or Alt+Enter switch between the window and fullscreen.
void GameApp::toggleFullscreenOnKeys(const Input& input) {
    const bool alt = input.keyHeld(Key::LeftAlt) || input.keyHeld(Key::RightAlt);
    if (input.keyWentDown(Key::F11) ||
        (alt && (input.keyWentDown(Key::Return) || input.keyWentDown(Key::KeypadEnter)))) {
        if (auto* renderer = world_->service<Renderer>()) {
            renderer->toggleFullscreen();
        }
    }
}

void GameApp::loop() {
    World& world = *world_;
    auto* input = world.service<Input>();
    using Steady = std::chrono::steady_clock;
    auto last = Steady::now();
    const bool notices = crashNoticeDue_ || (replay_ && !replay_->notices.empty());
    for (;;) {
        if (notices) {
            showCrashNotice();
        }
        float dt;
        if (replay_) {
            if (frames_ >= static_cast<std::int64_t>(replay_->frameTimes.size())) {
                break;
            }
            dt = replay_->frameTimes[static_cast<std::size_t>(frames_)];
        } else if (options_.fixedDt) {
            dt = *options_.fixedDt;
        } else if (headless_) {
            dt = kRealFrameCap;  // nothing to wait for off-screen: run at the nominal rate
        } else {
            const auto now = Steady::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        // The frame's lines carry the clock of its start; a replay's clock moves with its
        // frames, so it writes the same stamps.
        world.log().setTimeStamp(logTimeStamp(world.clock().now()));
        world.step(dt);
        ++frames_;
        if (input != nullptr && !headless_) {
            toggleFullscreenOnKeys(*input);
        }
        if (recorder_) {
            recorder_->frame(frames_, world.time().unscaledDeltaTime);
        }
        if (input != nullptr && input->quitRequested()) {
            break;
        }
        if (options_.frames && frames_ >= *options_.frames) {
            frameLimitReached_ = true;
            break;
        }
        if (script_ && script_->finished()) {
            break;
        }
        if (!headless_ && !options_.fixedDt && !replay_) {
            const auto spent = std::chrono::duration<float>(Steady::now() - last).count();
            if (spent < kRealFrameCap) {
                std::this_thread::sleep_for(std::chrono::duration<float>(kRealFrameCap - spent));
            }
        }
    }
}

int GameApp::finish() {
    World& world = *world_;
    int code = 0;
    // A quit (or a window closed) before the script's last line fails the script. `--frames N`
    // is a deliberate stop: a run cut there is compared with a recording of the same script.
    if (script_ && !frameLimitReached_) {
        script_->endedEarly();
    }
    if (script_ && script_->failed()) {
        std::fprintf(stderr, "%s\n", script_->failure().c_str());
        code = 1;
    }
    if (!options_.dump.empty()) {
        std::string why;
        if (!writeStateDump(world, options_.dump, why)) {
            std::fprintf(stderr, "%s\n", why.c_str());
            code = code == 0 ? 2 : code;
        }
    }
    if (recorder_) {
        const bool written = recorder_->finish(frames_);
        if (!written && !options_.record.empty()) {
            std::fprintf(stderr, "cannot write the recording %s (see the log)\n",
                         options_.record.c_str());
            code = code == 0 ? 2 : code;
        }
        recorder_.reset();
    }
    const std::string save = newestSaveFile(dataDir_);
    std::printf("altarcraft: %lld frames, scene '%s', coins %lld -> %lld, save %s, data in %s%s\n",
                static_cast<long long>(frames_), world.activeScene().name().c_str(),
                static_cast<long long>(coinsBefore_), static_cast<long long>(storedCoins(world)),
                save.empty() ? "none" : save.c_str(), dataDir_.c_str(),
                code == 1 ? ", script FAILED" : "");
    return code;
}

}  // namespace altar
