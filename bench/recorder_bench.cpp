// The flight recorder's cost: the shipped tour's frames played by the real program with and
// without the recorder, side by side, and the recorder's own work per frame with the
// allocations it makes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "app/game_app.h"
#include "app/recording_writer.h"
#include "bench_mode.h"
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
double playTour(const std::filesystem::path& folder, bool recorder, int play) {
    AppOptions o;
    o.headless = true;
    o.contentDir = SHIPPED_CONTENT;
    o.script = std::filesystem::path(SHIPPED_CONTENT) / "scripts" / "tour.txt";
    o.dataDir = folder / ("data-" + std::to_string(play));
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

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t mid = v.size() / 2;
    return v.empty() ? 0 : v.size() % 2 == 1 ? v[mid] : (v[mid - 1] + v[mid]) / 2;
}

// The whole tour without the recorder, with it, and once more without it, in an order that
// turns from round to round so a drift of the shared machine hits all three. The ratios are
// the medians of the rounds' ratios; the second run without the recorder against the first
// shows how far two equal runs differ on this machine at this moment.
void TourFramesWithAndWithoutRecorder(benchmark::State& state) {
    const auto folder = benchFolder("altar-bench-tour");
    std::vector<double> ratios, sameRatios;
    double without = 0, with = 0;
    int round = 0;
    for (auto _ : state) {
        if (round > 0 && bench::shortRun()) {
            state.SetIterationTime(1e-6);  // one round checks that the tours play
            continue;
        }
        double t[3] = {0, 0, 0};  // without, with, without again
        double spent = 0;
        for (int k = 0; k < 3; ++k) {
            const int which = (k + round) % 3;
            t[which] = playTour(folder, which == 1, round * 3 + k);
            spent += t[which];
        }
        if (t[0] <= 0 || t[1] <= 0 || t[2] <= 0) {
            state.SkipWithError("the tour failed");
            break;
        }
        ratios.push_back(t[1] / t[0]);
        sameRatios.push_back(t[2] / t[0]);
        with = round == 0 ? t[1] : std::min(with, t[1]);
        without = round == 0 ? t[0] : std::min(without, t[0]);
        ++round;
        state.SetIterationTime(spent);
    }
    if (!ratios.empty()) {
        state.counters["without_us"] = without * 1e6;
        state.counters["with_us"] = with * 1e6;
        state.counters["recorder_ratio"] = median(ratios);
        state.counters["same_ratio"] = median(sameRatios);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(TourFramesWithAndWithoutRecorder)
    ->Iterations(6)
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
