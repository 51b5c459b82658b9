// The save folder's costs against a plain std::filesystem + POSIX version of the same work:
// one save and one load with 10,000 other text files in the folder, and the first save into a
// folder holding 10,000 old saves (which also prunes it to the newest 20). The plain versions
// list, look at, write, flush, rename, stamp and delete exactly what the save system does.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "level_play.h"
#include "map/record_json.h"
#include "map/save_object.h"
#include "map/save_system.h"
#include "platform/storage/data_folder.h"
#include "platform/world/world.h"

namespace altar {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Sets both the count of unrelated notes in the save-and-load pair and the count of old saves in
// the first-save pair, so a benchmark and its plain counterpart work on equal folders.
constexpr int kFolderFiles = 10000;

std::string record(int points) {
    SaveObject r;
    r.savedNodePoints = points;
    return writeRecordText(r);
}

// The stream is a temporary, so it is flushed and closed by the end of the statement; `oldSaves`
// depends on that, since a later flush would replace the time it stamps.
void writePlain(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A world with only a data folder, its save folder filled by `fill`.
struct SaveFolder {
    // Declared before `world` and `saves`: `saves` is built from its path, and the world, whose
    // data folder uses that path, is destroyed first.
    bench::ScratchFolder scratch{"saves"};
    World world;
    fs::path saves = scratch.path() / "Saves";

    SaveFolder() {
        world.log().setConsole(false);
        world.addService<DataFolder>(world.log(), scratch.path());
        fs::create_directories(saves);
    }
    void clear() {
        fs::remove_all(saves);
        fs::create_directories(saves);
    }
    // `count` old saves, save_1 the oldest, one second apart.
    void oldSaves(int count) {
        // The base is a day back, so even save_10000, stamped 10,000 seconds (under three hours)
        // after it, is older than a save made during the run.
        const auto base = fs::file_time_type::clock::now() - std::chrono::hours(24);
        for (int i = 1; i <= count; ++i) {
            const fs::path file = saves / ("save_" + std::to_string(i) + ".txt");
            writePlain(file, record(i));
            fs::last_write_time(file, base + std::chrono::seconds(i));
        }
    }
    void otherFiles(int count) {
        for (int i = 0; i < count; ++i) {
            writePlain(saves / ("note_" + std::to_string(i) + ".txt"), "not a save record");
        }
    }
};

// ---- the plain version -------------------------------------------------------------------

struct PlainSave {
    fs::path path;
    std::int64_t number = 0;
    std::int64_t ns = 0;
};

std::int64_t nsOf(const struct stat& s) {
    return static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
}

// Returns 0 for a name that is not a save, so save_0.txt is not one either. The shortest match,
// save_1.txt, has 10 characters. The limit is tested before each multiplication, so n stays at or
// below 10,000,000,009 and cannot overflow.
std::int64_t saveNumber(const std::string& name) {
    if (name.size() < 10 || name.rfind("save_", 0) != 0 ||
        name.compare(name.size() - 4, 4, ".txt") != 0) {
        return 0;
    }
    std::int64_t n = 0;
    for (std::size_t i = 5; i < name.size() - 4; ++i) {
        if (name[i] < '0' || name[i] > '9' || n > 1'000'000'000) {
            return 0;
        }
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

std::vector<PlainSave> plainList(const fs::path& folder) {
    std::vector<PlainSave> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        const std::int64_t n = saveNumber(name);
        struct stat s {};
        // The name is tested first, so the notes cost a directory entry and a comparison but no
        // stat call.
        if (n > 0 && ::stat(e.path().c_str(), &s) == 0 && S_ISREG(s.st_mode)) {
            out.push_back({e.path(), n, nsOf(s)});
        }
    }
    return out;
}

// Lists the folder once, and takes from that list the free number, the newest time and the files
// to prune.
void plainSave(const fs::path& folder, const std::string& text) {
    std::vector<PlainSave> saves = plainList(folder);
    std::vector<std::int64_t> numbers;
    std::int64_t newest = 0;
    for (const auto& s : saves) {
        numbers.push_back(s.number);
        newest = std::max(newest, s.ns);
    }
    std::sort(numbers.begin(), numbers.end());
    // Finds the lowest unused number: 1, 2, 4 gives 3, and 1 to 5 without a gap gives 6. A
    // repeated number, as from save_1 and save_01, is below `free` by then and changes nothing.
    std::int64_t free = 1;
    for (std::int64_t n : numbers) {
        if (n == free) {
            ++free;
        } else if (n > free) {
            break;
        }
    }
    const fs::path file = folder / ("save_" + std::to_string(free) + ".txt");
    // Written in the save folder itself, so the rename stays within one file system and replaces
    // the name in one step. The data is flushed before the rename, so the final name does not
    // reach the disk ahead of its contents.
    const fs::path temp = folder / (".save.tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), file.c_str());
    // Flushing the file does not cover its directory entry; the folder is flushed too so that the
    // rename itself lasts.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(dir);
    ::close(dir);
    struct stat s {};
    ::stat(file.c_str(), &s);
    std::int64_t own = nsOf(s);
    // Keeps the new save strictly newest, even when the clock is coarse or an older file has a
    // later time. With newest 500 and own 500 the file moves forward by 1 to 501. Order rests on
    // times because pruning frees low numbers for reuse.
    if (own <= newest) {
        fs::last_write_time(file,
                            fs::last_write_time(file) + std::chrono::nanoseconds(newest - own + 1));
        own = newest + 1;
    }
    saves.push_back({file, free, own});
    // The new save is already in the list and sorts first, so it is never among those deleted.
    if (saves.size() > SaveSystem::kMaxSaveFiles) {
        std::stable_sort(saves.begin(), saves.end(),
                         [](const PlainSave& a, const PlainSave& b) { return a.ns > b.ns; });
        for (std::size_t i = SaveSystem::kMaxSaveFiles; i < saves.size(); ++i) {
            ::unlink(saves[i].path.c_str());
        }
    }
}

// Tries saves from newest to oldest and returns the first with any text; an empty or unreadable
// file is passed over, and nullopt means none was left.
std::optional<std::string> plainLoad(const fs::path& folder) {
    std::vector<PlainSave> saves = plainList(folder);
    std::stable_sort(saves.begin(), saves.end(),
                     [](const PlainSave& a, const PlainSave& b) { return a.ns > b.ns; });
    for (const auto& s : saves) {
        std::ifstream in(s.path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        if (!text.empty()) {
            return text;
        }
    }
    return std::nullopt;
}

// ---- the benchmarks ----------------------------------------------------------------------

template <class Work>
void saveAndLoadAmongOthers(benchmark::State& state, Work work) {
    // Filled once, outside the timed loop. The saves of earlier iterations stay, so the folder
    // grows from 5 saves to the limit, after which each plain save also deletes one.
    SaveFolder f;
    f.oldSaves(5);
    f.otherFiles(kFolderFiles);
    int n = 0;
    for (auto _ : state) {
        work(f, ++n);
    }
}

void BM_SaveAndLoadAmong10000Others(benchmark::State& state) {
    saveAndLoadAmongOthers(state, [&](SaveFolder& f, int n) {
        if (!SaveSystem::Save(f.world, record(n)) || !SaveSystem::Load(f.world)) {
            state.SkipWithError("save or load failed");
        }
    });
}
BENCHMARK(BM_SaveAndLoadAmong10000Others)->Unit(benchmark::kMillisecond);

void BM_PlainSaveAndLoadAmong10000Others(benchmark::State& state) {
    saveAndLoadAmongOthers(state, [](SaveFolder& f, int n) {
        plainSave(f.saves, record(n));
        benchmark::DoNotOptimize(plainLoad(f.saves));
    });
}
BENCHMARK(BM_PlainSaveAndLoadAmong10000Others)->Unit(benchmark::kMillisecond);

// The folder is rebuilt before every iteration because one save prunes it; without that, only the
// first iteration would meet the old saves. Timing is paused so that writing them is not counted.
template <class Work>
void firstSaveOverOldSaves(benchmark::State& state, Work work) {
    SaveFolder f;
    for (auto _ : state) {
        state.PauseTiming();
        f.clear();
        f.oldSaves(kFolderFiles);
        state.ResumeTiming();
        work(f);
    }
}

void BM_FirstSaveOver10000OldSaves(benchmark::State& state) {
    firstSaveOverOldSaves(state, [&](SaveFolder& f) {
        if (!SaveSystem::Save(f.world, record(0))) {
            state.SkipWithError("the save failed");
        }
    });
}
// The count is fixed because paused time does not count towards the library's minimum run time;
// left to choose, it could repeat the slow refill many more times. Eight iterations already write
// 80,000 old saves.
BENCHMARK(BM_FirstSaveOver10000OldSaves)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_PlainFirstSaveOver10000OldSaves(benchmark::State& state) {
    firstSaveOverOldSaves(state, [](SaveFolder& f) { plainSave(f.saves, record(0)); });
}
BENCHMARK(BM_PlainFirstSaveOver10000OldSaves)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
}  // namespace altar
