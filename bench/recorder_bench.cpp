// The flight recorder's cost: the shipped tour's frames played by the real program with and
// without the recorder, side by side, and the recorder's own work per frame with the
// allocations it makes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "allocation_count.h"
#include "app/game_app.h"
#include "app/recording_writer.h"
#include "platform/log/log.h"

namespace altar {
namespace {

std::filesystem::path benchFolder(const char* tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / tag).string() + "-XXXXXX";
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern)
                                                : std::filesystem::temp_directory_path();
}

// The program's console output would drown the benchmark's: sent away while the tour plays.
class QuietStdout {
  public:
    QuietStdout() {
        std::fflush(stdout);
        saved_ = ::dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        ::dup2(saved_, 1);
        ::close(saved_);
    }

  private:
    int saved_ = -1;
};

// Seconds per frame of one play of the tour.
double playTour(const std::filesystem::path& folder, bool recorder, int round) {
    AppOptions o;
    o.headless = true;
    o.contentDir = SHIPPED_CONTENT;
    o.script = std::filesystem::path(SHIPPED_CONTENT) / "scripts" / "tour.txt";
    o.dataDir = folder / ("data-" + std::to_string(round) + (recorder ? "-rec" : ""));
    o.screenshotDir = folder / "shots";
    o.flightRecorder = recorder;
    GameApp app(o);
    int code;
    {
        QuietStdout quiet;
        code = app.run();
    }
    if (code != 0 || app.framesPlayed() == 0) {
        return 0;
    }
    return app.loopSeconds() / static_cast<double>(app.framesPlayed());
}

// The whole tour, alternately without and with the recorder so drifts of the machine hit both.
void TourFramesWithAndWithoutRecorder(benchmark::State& state) {
    const auto folder = benchFolder("altar-bench-tour");
    double without = 0, with = 0;
    int round = 0;
    for (auto _ : state) {
        const bool recorderFirst = round % 2 == 1;
        const double a = playTour(folder, recorderFirst, round);
        const double b = playTour(folder, !recorderFirst, round);
        with += recorderFirst ? a : b;
        without += recorderFirst ? b : a;
        ++round;
        state.SetIterationTime(a + b);
    }
    if (without > 0 && with > 0) {
        state.counters["without_us"] = without / round * 1e6;
        state.counters["with_us"] = with / round * 1e6;
        state.counters["recorder_ratio"] = with / without;
    } else {
        state.SkipWithError("the tour failed");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(TourFramesWithAndWithoutRecorder)
    ->Iterations(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The recorder's work for one frame without input: the frame line, and every 30 frames the
// block written to the file.
void RecorderFrame(benchmark::State& state) {
    const auto folder = benchFolder("altar-bench-rec");
    Log log;
    log.setConsole(false);
    Recording header;
    header.programVersion = "bench";
    header.contentHash = "0000000000000000";
    auto writer = RecordingWriter::create(folder / "frames.rec", header, true, log);
    if (!writer) {
        state.SkipWithError("cannot write the recording");
        return;
    }
    std::int64_t frame = 0;
    for (int i = 0; i < 1000; ++i) {  // the buffer has its size from here on
        writer->frame(++frame, 1.0f / 60.0f);
    }
    const long before = allocationCount();
    for (auto _ : state) {
        writer->frame(++frame, 1.0f / 60.0f);
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(state.iterations());
    writer->finish(frame);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(RecorderFrame);

}  // namespace
}  // namespace altar
