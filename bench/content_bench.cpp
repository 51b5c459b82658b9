// Content loading and copying: a 1,000-object scene read from its file (budget 20 ms) and a
// 100-object template copied (budget 1 ms). Each figure is printed with the share of its
// budget it used.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/asset_library.h"
#include "platform/content/copy.h"
#include "platform/content/scene_files.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// Each benchmark writes its own small content folder, builds a world over it and times a single
// content call by hand. The types described here are registered under the names the JSON uses, and
// their field names are the JSON keys, so a rename on one side needs the same rename on the other.
// Seconds are summed in the timing loop and turned into a mean and a budget share by one shared
// function after it. The order of the locals matters: the folder is written before the world is
// built and removed only after that world is gone.
struct BenchItem : Asset {
    std::string fruitName;
    int itemCost = 100;
    template <class F>
    static void describe(F& f) {
        f.field("fruitName", &BenchItem::fruitName);
        f.field("itemCost", &BenchItem::itemCost);
    }
};

struct BenchGauge : Component {
    float fillAmount = 1;
    int count = 0;
    std::string label;
    Color tint;
    template <class F>
    static void describe(F& f) {
        f.field("fillAmount", &BenchGauge::fillAmount);
        f.field("count", &BenchGauge::count);
        f.field("label", &BenchGauge::label);
        f.field("tint", &BenchGauge::tint);
    }
};

// Gives loading and copying three kinds of reference to fill in. The JSON holds the same object
// path for `target` and `gauge`; the member's type decides whether the object or its BenchGauge is
// meant. `item` is named by its path below the assets folder, without the extension.
struct BenchLink : Component {
    Handle<SceneObject> target;
    Handle<BenchGauge> gauge;
    const BenchItem* item = nullptr;
    template <class F>
    static void describe(F& f) {
        f.field("target", &BenchLink::target);
        f.field("gauge", &BenchLink::gauge);
        f.field("item", &BenchLink::item);
    }
};

// A content folder in the temp directory, removed when done.
class BenchContent {
  public:
    BenchContent() {
        // The process id keeps two runs at the same time apart. Within one process the path is
        // always the same, so only one BenchContent may be alive at a time: a second one would
        // delete the first one's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("altar-content-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        write("build.json", R"({"scenes": ["Big"]})");
        write("assets/ItemSO/Apple.json",
              R"({"type": "BenchItem", "fields": {"fruitName": "Apple", "itemCost": 5}})");
        // 100 roots with 9 children each make 100 * (1 + 9) = 1,000 objects, the number the load
        // benchmark reports.
        write("scenes/Big.json", FieldJson{{"objects", tree(100, 9)}}.dump(1));
        // A template has a single root, so the one element is taken out of the list: 1 + 99 = 100
        // objects.
        write("templates/Row.json", FieldJson{{"root", tree(1, 99)[0]}}.dump(1));
    }
    ~BenchContent() {
        // The overload with an error code reports a failed removal there instead of throwing,
        // which a destructor must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    // `roots` objects with `children` children each; every object has a gauge and a link to
    // its first sibling's gauge and the shared apple.
    static FieldJson tree(int roots, int children) {
        auto object = [](const std::string& name, const std::string& linkTo) {
            return FieldJson{
                {"name", name},
                {"transform", {{"position", {1, 2, 3}}, {"rotation", {0, 45, 0}}}},
                {"components",
                 {{{"type", "BenchGauge"},
                   {"fields",
                    {{"fillAmount", 0.5}, {"count", 3}, {"label", name}, {"tint", {1, 0, 0, 1}}}}},
                  {{"type", "BenchLink"},
                   {"fields",
                    {{"target", linkTo}, {"gauge", linkTo}, {"item", "ItemSO/Apple"}}}}}}};
        };
        FieldJson out = FieldJson::array();
        for (int r = 0; r < roots; ++r) {
            const std::string rootName = "Root" + std::to_string(r);
            // A root links to itself. Its children link to the path of the first child, so
            // Root7/Child3 points at Root7/Child0, and Child0 at itself. Child names repeat under
            // every root, which is why the path starts with the root's name.
            FieldJson root = object(rootName, rootName);
            FieldJson kids = FieldJson::array();
            for (int c = 0; c < children; ++c) {
                kids.push_back(object("Child" + std::to_string(c), rootName + "/Child0"));
            }
            root["children"] = std::move(kids);
            out.push_back(std::move(root));
        }
        return out;
    }
    void write(const std::string& relative, const std::string& text) const {
        const auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(file) << text;
    }

    std::filesystem::path dir_;
};

struct BenchWorld {
    explicit BenchWorld(const std::filesystem::path& dir) {
        world.log().setConsole(false);
        types.addAsset<BenchItem>("BenchItem");
        types.addComponent<BenchGauge>("BenchGauge");
        types.addComponent<BenchLink>("BenchLink");
        library = &world.addService<AssetLibrary>(types, dir, world.log());
    }
    World world;
    // Must stay declared after `world`, which makes it: members are initialised in this order, and
    // the constructor's body already uses both.
    TypeRegistry& types = world.addService<TypeRegistry>();
    AssetLibrary* library = nullptr;
};

// Both times are in seconds. With 0.5 s spent over 50 iterations and a budget of 0.020 s,
// `ms_each` is 10 and `of_budget` 0.5. Call it after the timing loop, when the iteration count is
// final.
void reportBudget(benchmark::State& state, double totalSeconds, double budgetSeconds) {
    const double each = totalSeconds / static_cast<double>(state.iterations());
    state.counters["ms_each"] = each * 1e3;
    state.counters["of_budget"] = each / budgetSeconds;
}

void BM_LoadThousandObjectScene(benchmark::State& state) {
    BenchContent content;
    BenchWorld b(content.dir());
    if (!useContentScenes(b.world)) {
        state.SkipWithError("the bench content did not load");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool loaded = b.world.scenes().loadNow("Big");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(loaded);
        if (!loaded) {
            state.SkipWithError("the scene did not load");
            return;
        }
    }
    state.counters["objects"] = 1000;
    reportBudget(state, total, 0.020);
}
BENCHMARK(BM_LoadThousandObjectScene)->Unit(benchmark::kMillisecond);

void BM_CopyHundredObjectTemplate(benchmark::State& state) {
    BenchContent content;
    BenchWorld b(content.dir());
    const Template* row = b.library->loadTemplate("Row");
    if (row == nullptr) {
        state.SkipWithError("the bench template did not load");
        return;
    }
    SceneObject& parent = b.world.createObject("Parent");
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        SceneObject* copy = copyTemplate(b.world, *row, CopyPlacement::under(parent.transform()));
        // Taken before the copy is destroyed, so `total` holds the copying alone; pausing the
        // timer below keeps the clean-up out of the library's own figure as well.
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        b.world.destroyNow(*copy);
        b.world.step(0);  // frees what was destroyed
        state.ResumeTiming();
    }
    state.counters["objects"] = 100;
    reportBudget(state, total, 0.001);
}
BENCHMARK(BM_CopyHundredObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace altar
