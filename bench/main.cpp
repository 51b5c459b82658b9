// Runs every benchmark, then prints the ratios the performance goals are stated in, from
// figures measured side by side in this one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // With repetitions the median stands for the benchmark; a single run for itself.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) {
                continue;
            }
            const std::string name = median ? run.run_name.str() : run.benchmark_name();
            if (!median && medians_.contains(name)) {
                continue;
            }
            if (median) {
                medians_.insert(name);
            }
            times_[name] = run.GetAdjustedCPUTime();
            // Wall time, in microseconds: what file work and manually timed frames are
            // judged by.
            const double toMicros = 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            wall_[name] = run.GetAdjustedRealTime() * toMicros;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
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
        wallRatio("first frame of Level1 / an ordinary frame of it (goal <= 2)",
                  "BM_FirstFrameOfLevel1/iterations:15/manual_time",
                  "BM_OrdinaryFrameOfLevel1/iterations:15/manual_time");
    }

  private:
    void ratio(const char* label, const std::string& a, const std::string& b) {
        auto ia = times_.find(a), ib = times_.find(b);
        if (ia == times_.end() || ib == times_.end() || ib->second <= 0) {
            return;
        }
        std::printf("%-75s %.2f\n", label, ia->second / ib->second);
    }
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
    std::map<std::string, double> times_;
    std::map<std::string, double> wall_;
    std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
