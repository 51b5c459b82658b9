// Runs every benchmark, then prints the ratios the performance goals are stated in, from
// figures measured side by side in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench_mode.h"

namespace {

// Prints the usual console table while keeping the figures of each benchmark by name, then looks
// them up once all have run to print ratios, budget shares and single counters. The library calls
// ReportRuns as results come in and Finalize at the end, so the lookups see the whole run. A line
// whose benchmark was filtered out, failed or goes by another name is left out without a message.
// The command line is translated first, and the failures collected on the way decide the exit
// code.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred) {
                // Failed runs are kept out of the figures, so no ratio is built on them; the
                // message is printed by main after the tables.
                errors_.push_back(run.benchmark_name() + ": " + run.error_message);
                continue;
            }
            // With repetitions the median stands for the benchmark; a single run for itself.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            // Other aggregates, such as the mean and the standard deviation, would otherwise be
            // stored as if they were benchmarks of their own.
            if (run.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            // An aggregate's full name ends in its kind, as in FrameLoopDispatch/1000_median. The
            // plain run name is used for it, so the lookups below work with and without
            // repetitions.
            const std::string name = median ? run.run_name.str() : run.benchmark_name();
            // Once a median is stored, a single run of the same name may not overwrite it.
            if (!median && medians_.contains(name)) {
                continue;
            }
            if (median) {
                medians_.insert(name);
            }
            // CPU time per iteration, in the time unit the benchmark was registered with; it is
            // not converted, unlike the wall time below.
            times_[name] = run.GetAdjustedCPUTime();
            // Wall time, in microseconds: what file work and manually timed frames are
            // judged by.
            const double toMicros = 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            wall_[name] = run.GetAdjustedRealTime() * toMicros;
            if (auto it = run.counters.find("of_budget"); it != run.counters.end()) {
                shares_[name] = it->second.value;
            }
            for (const auto& [counter, value] : run.counters) {
                // Keyed by the counter's name alone, so the last benchmark to report a name wins.
                // That suits counters that one benchmark has to itself; for names several share,
                // such as draw_calls, use `runCounters_`.
                counters_[counter] = value.value;
                runCounters_[name][counter] = value.value;
            }
        }
    }
    // The benchmarks' own checks (a scene that did not load, a ray that missed) that failed.
    const std::vector<std::string>& errors() const { return errors_; }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The names looked up from here on must match the library's exactly, including the
        // suffixes it adds for registration options: `Iterations(600)` appends /iterations:600 and
        // `UseManualTime()` appends /manual_time. Changing such an option makes the line vanish
        // from the summary until the name here is changed too.
        std::printf("\n== ratios ==\n");
        ratio("frame loop / plain virtual loop, 100000 components (goal <= 1.5)",
              "FrameLoopDispatch/100000", "PlainVirtualLoop/100000");
        // Growth with the object count: the raw ratios include the memory hierarchy (1,000
        // objects fit in the first cache level, 100,000 do not), so the same growth of the plain
        // loop is printed beside them; linear dispatch keeps the two close.
        ratio("frame cost 10000 / 1000 objects", "FrameLoopDispatch/10000",
              "FrameLoopDispatch/1000");
        ratio("  plain virtual loop 10000 / 1000", "PlainVirtualLoop/10000",
              "PlainVirtualLoop/1000");
        ratio("frame cost 100000 / 10000 objects", "FrameLoopDispatch/100000",
              "FrameLoopDispatch/10000");
        ratio("  plain virtual loop 100000 / 10000", "PlainVirtualLoop/100000",
              "PlainVirtualLoop/10000");
        ratio("frame loop / plain virtual loop, 1000 components", "FrameLoopDispatch/1000",
              "PlainVirtualLoop/1000");
        ratio("frame loop / plain virtual loop, 10000 components", "FrameLoopDispatch/10000",
              "PlainVirtualLoop/10000");
        ratio("find 10 of a type among 100000 / among 1000 others (goal: about 1)",
              "FindAllOfOneType/100000", "FindAllOfOneType/1000");
        // The arena: 2D physics and path finding.
        budget("300 chasers, one frame at 60 Hz / its 1 ms budget (goal <= 1)",
               "BM_ChasersFrame/300/iterations:600");
        budget("300 arena enemies (KrovEnemy), one frame at 60 Hz / its 1 ms budget (goal <= 1)",
               "BM_KrovEnemiesFrame/300/iterations:600");
        ratio("chasers frame 1000 / 100 (linear: about 10)", "BM_ChasersFrame/1000/iterations:600",
              "BM_ChasersFrame/100/iterations:600");
        ratio("chasers frame 300 / 100 (linear: about 3)", "BM_ChasersFrame/300/iterations:600",
              "BM_ChasersFrame/100/iterations:600");
        ratio("long route: new shared field / one A* search", "BM_LongRouteNewField",
              "BM_LongRouteSingleSearch");
        ratio("long route: one A* search / read off a kept shared field",
              "BM_LongRouteSingleSearch", "BM_LongRouteSharedField");
        ratio("2D step / 3D step, 1000 resting bodies", "BM_Step2DOf1000RestingBodies",
              "BM_StepOf1000RestingBodies");
        counter("tour frame with / without the flight recorder, median of rounds (goal <= 1.01)",
                "recorder_ratio", "%.3f");
        counter("  the same, two runs without the recorder (how far equal runs differ here)",
                "same_ratio", "%.3f");
        counter("  tour frame without the recorder, best round, microseconds", "without_us",
                "%.1f");
        counter("  tour frame with the recorder, best round, microseconds", "with_us", "%.1f");
        // `recorder_share` is not a stored counter: the name selects the special case in
        // `counter`, which works the value out from two benchmarks.
        counter("recorder's own work per frame / tour frame without it", "recorder_share", "%.6f");
        counter("recorder allocations per frame without input (goal 0)", "allocations_per_frame",
                "%.4f");
        for (const auto& [name, text] : extra_) {
            std::printf("%s\n", text.c_str());
        }

        std::printf("\n== level, saves and the first frame ==\n");
        figure("level frame with 1000 items, us (goal <= 170)", "BM_LevelFrameWithItems/1000");
        wallRatio("level frame 10000 / 1000 items (goal <= 11)", "BM_LevelFrameWithItems/10000",
                  "BM_LevelFrameWithItems/1000");
        wallRatio("  flat loop over the items 10000 / 1000", "BM_FlatLoopOverItems/10000",
                  "BM_FlatLoopOverItems/1000");
        wallRatio("save + load among 10000 other files / plain version (goal <= 1.5)",
                  "BM_SaveAndLoadAmong10000Others", "BM_PlainSaveAndLoadAmong10000Others");
        wallRatio("first save over 10000 old saves / plain version (goal <= 2)",
                  "BM_FirstSaveOver10000OldSaves/iterations:8",
                  "BM_PlainFirstSaveOver10000OldSaves/iterations:8");
        // Wall time is essential here: for manually timed benchmarks it is the time they set
        // themselves, one frame, while the CPU time also covers building the world and loading the
        // level in each round.
        wallRatio("first frame of Level1 / an ordinary frame of it (goal <= 2)",
                  "BM_FirstFrameOfLevel1/iterations:15/manual_time",
                  "BM_OrdinaryFrameOfLevel1/iterations:15/manual_time");

        std::printf("\n== renderer, CPU side per frame ==\n");
        const std::string frame = "BM_RendererCpuFrame/items:";
        for (const char* items : {"0", "10", "1000"}) {
            for (const char* width : {"960", "1920"}) {
                const std::string name = frame + items + "/width:" + width + "/manual_time";
                // The height follows from the first digit of the width: 960 gives 960x540, and
                // otherwise 1920x1080. Another width in the list above would need its own case.
                const std::string label = std::string("  Level1 + ") + items + " items at " +
                                          width + (width[0] == '9' ? "x540" : "x1080") + ", us";
                figure(label.c_str(), name);
            }
        }
        budget("1000 items at 1920x1080, CPU per frame / 1 ms (goal <= 1)",
               frame + "1000/width:1920/manual_time");
        counterRatio("draw calls, 1000 identical items / 10 (goal <= 2)",
                     frame + "1000/width:1920/manual_time", frame + "10/width:1920/manual_time",
                     "draw_calls");
        for (const char* items : {"0", "10", "1000"}) {
            const std::string name = frame + items + "/width:1920/manual_time";
            if (auto it = runCounters_.find(name); it != runCounters_.end()) {
                // Indexing the map adds a missing counter as 0, so a run that reported no draw
                // calls shows 0 here.
                std::printf("  draw calls per frame, Level1 + %-5s items %40.0f\n", items,
                            it->second["draw_calls"]);
            }
        }
    }

  private:
    // `format` is a printf format for exactly one double. Nothing is printed, not even the label,
    // when the counter was never reported.
    void counter(const char* label, const std::string& name, const char* format) {
        if (name == "recorder_share") {
            // Measured side by side: the recorder alone against the whole tour frame.
            auto own = times_.find("RecorderFrame");
            auto tour = counters_.find("without_us");
            if (own == times_.end() || tour == counters_.end() || tour->second <= 0) {
                return;
            }
            std::printf("%-75s ", label);
            // Relies on RecorderFrame reporting in nanoseconds. At 500 ns against a tour frame of
            // 1,000 us this is 0.5 / 1000 = 0.0005.
            std::printf(format, own->second / 1000.0 / tour->second);  // ns against us
            std::printf("\n");
            return;
        }
        auto it = counters_.find(name);
        if (it == counters_.end()) {
            return;
        }
        std::printf("%-75s ", label);
        std::printf(format, it->second);
        std::printf("\n");
    }
    // Divides CPU times as stored, so both benchmarks must be registered with the same time unit.
    // A missing name or a zero divisor drops the line.
    void ratio(const char* label, const std::string& a, const std::string& b) {
        auto ia = times_.find(a), ib = times_.find(b);
        if (ia == times_.end() || ib == times_.end() || ib->second <= 0) {
            return;
        }
        std::printf("%-75s %.2f\n", label, ia->second / ib->second);
    }
    // Prints the share the benchmark worked out itself as its `of_budget` counter, so the budget's
    // size is set there and not here.
    void budget(const char* label, const std::string& name) {
        auto it = shares_.find(name);
        if (it != shares_.end()) {
            std::printf("%-75s %.2f\n", label, it->second);
        }
    }
    std::map<std::string, double> times_;
    std::map<std::string, double> shares_;
    std::map<std::string, std::string> extra_;
    std::vector<std::string> errors_;
    std::map<std::string, double> counters_;
    // Like `ratio` but on wall time, which is stored in microseconds for every benchmark, so the
    // two may use different time units.
    void wallRatio(const char* label, const std::string& a, const std::string& b) {
        auto ia = wall_.find(a), ib = wall_.find(b);
        if (ia == wall_.end() || ib == wall_.end() || ib->second <= 0) {
            return;
        }
        std::printf("%-75s %.2f\n", label, ia->second / ib->second);
    }
    void figure(const char* label, const std::string& a) {
        if (auto it = wall_.find(a); it != wall_.end()) {
            std::printf("%-75s %.1f\n", label, it->second);
        }
    }
    // A counter of one benchmark against the same counter of another.
    void counterRatio(const char* label, const std::string& a, const std::string& b,
                      const std::string& counter) {
        auto ia = runCounters_.find(a), ib = runCounters_.find(b);
        // A counter missing from the second benchmark is added as 0 by the indexing and stops
        // here, before the division; one missing from the first gives a ratio of 0.00.
        if (ia == runCounters_.end() || ib == runCounters_.end() || ib->second[counter] <= 0) {
            return;
        }
        std::printf("%-75s %.2f\n", label, ia->second[counter] / ib->second[counter]);
    }
    std::map<std::string, double> wall_;
    std::map<std::string, std::map<std::string, double>> runCounters_;
    // Names whose stored figures are medians of repetitions.
    std::set<std::string> medians_;
};

}  // namespace

// "--short" runs every benchmark for a minimal time: too short for figures, long enough for the
// benchmarks' own checks, so the suite can run them in a few seconds. Exits 1 when a benchmark
// reported an error, 2 on arguments it does not know.
int main(int argc, char** argv) {
    std::vector<char*> args;
    // A named string rather than a literal, because the argument list needs a writable char*; it
    // has to live until Initialize has read it.
    std::string shortTime = "--benchmark_min_time=0.001";
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0) {
            args.push_back(shortTime.data());
            // Set before any benchmark runs. The minimal time has no effect on benchmarks with a
            // fixed number of iterations, so those can look at this flag instead.
            altar::bench::shortRun() = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    // Counted before the closing null pointer is added, which ends the list as argv does but is
    // not an argument.
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    // Initialize has taken out the flags it knows and lowered `count`, so whatever is left after
    // the program's name is unknown.
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 2;
    }
    RatioReporter reporter;
    // Runs the benchmarks and ends with the reporter's Finalize, so the summary is already printed
    // when the errors are listed below.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& error : reporter.errors()) {
        std::fprintf(stderr, "benchmark error: %s\n", error.c_str());
    }
    return reporter.errors().empty() ? 0 : 1;
}
