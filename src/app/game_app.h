#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/app_options.h"
#include "app/recording.h"

namespace altar {

class Input;
class World;
class ScriptedInput;
class ScriptRunner;
class GameAutomationHost;
class RecordingWriter;

// The program: builds the world with every platform service, loads the content's first
// scene, runs the frame loop (real time, a fixed step, or a recording's frame times) with the
// player's window input or a script, and reports how the run went.
class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Exit code: 0 all went well, 1 a script expectation failed, 2 usage or content errors.
    int run();

    // How the run went, for the benchmarks: frames played and the processor time of the frame
    // loop (its thread's, with the system calls it made).
    std::int64_t framesPlayed() const { return frames_; }
    double loopSeconds() const { return loopSeconds_; }

  private:
    bool setUp();
    bool addStore(World& world);
    bool loadScript(const std::filesystem::path& file);
    bool checkReplayOrigin();
    bool startRecording(std::int64_t clockStart);
    void showCrashNotice();
    void loop();
    void toggleFullscreenOnKeys(const Input& input);
    int finish();

    AppOptions options_;
    bool headless_ = true;
    std::filesystem::path dataDir_;
    std::unique_ptr<World> world_;
    ScriptedInput* scripted_ = nullptr;
    std::unique_ptr<GameAutomationHost> host_;
    std::unique_ptr<ScriptRunner> script_;
    std::optional<Recording> replay_;
    std::unique_ptr<RecordingWriter> recorder_;
    bool crashNoticeDue_ = false;  // a window run shows the notice once the toast is there
    std::int64_t frames_ = 0;
    bool frameLimitReached_ = false;  // the run stopped at --frames
    double loopSeconds_ = 0;
    std::int64_t coinsBefore_ = 0;  // the stored coins as the run began, for the summary
    bool contentBroken_ = false;
};

}  // namespace altar
