// A frame of the shipped Level1 in play with N items placed through the spawner's templates
// and handed to the spawned object manager, frozen and not touching, without rendering; and
// beside it a flat loop over the same items, the growth every frame cost is compared with.
// Also the first frame after loading Level1 against an ordinary frame of it, drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "level/spawned_object_manager.h"
#include "level/spawner.h"
#include "level_play.h"
#include "platform/content/copy.h"
#include "platform/physics/rigid_body.h"

namespace altar {
namespace {

using Clock = std::chrono::steady_clock;

// Level1 being played with `count` frozen items on a grid high above the stage, 1.5 units
// apart, so none touches another or anything of the level.
struct ItemsInPlay {
    bench::LevelPlay level{false};
    std::vector<SceneObject*> items;
    bool ready = false;

    explicit ItemsInPlay(int count) {
        if (!level.load() || !level.play()) {
            return;
        }
        Spawner* spawner = level.world.findFirst<Spawner>();
        SpawnedObjectManager* manager =
            spawner != nullptr ? spawner->spawnedObjectManager.get() : nullptr;
        if (manager == nullptr || spawner->objects.empty()) {
            return;
        }
        const int side = 100;
        for (int i = 0; i < count; ++i) {
            const Template* t =
                spawner->objects[static_cast<std::size_t>(i) % spawner->objects.size()];
            const Vec3 at{-75.0f + 1.5f * static_cast<float>(i % side), 40.0f,
                          -75.0f + 1.5f * static_cast<float>(i / side)};
            SceneObject* copy = copyTemplate(level.world, *t, CopyPlacement::at(at, Quat{}));
            if (copy == nullptr) {
                return;
            }
            for (RigidBody* body : copy->getComponentsInChildren<RigidBody>(true)) {
                manager->AddObject(body->object());
            }
            items.push_back(copy);
        }
        for (int i = 0; i < 10; ++i) {
            level.frame();
        }
        ready = true;
    }
};

void BM_LevelFrameWithItems(benchmark::State& state) {
    ItemsInPlay scene(static_cast<int>(state.range(0)));
    if (!scene.ready) {
        state.SkipWithError("Level1 did not come into play");
        return;
    }
    for (auto _ : state) {
        scene.level.frame();
    }
}
BENCHMARK(BM_LevelFrameWithItems)
    ->Arg(0)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// The baseline for the growth: one pass over the same items reading their placement.
void BM_FlatLoopOverItems(benchmark::State& state) {
    ItemsInPlay scene(static_cast<int>(state.range(0)));
    if (!scene.ready) {
        state.SkipWithError("Level1 did not come into play");
        return;
    }
    for (auto _ : state) {
        float sum = 0;
        for (SceneObject* o : scene.items) {
            sum += o->transform().position().y;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FlatLoopOverItems)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Each round builds the program's world afresh (untimed), loads Level1 (untimed: that is the
// scene load, where fonts and sounds are made ready) and times the frame named.
void levelFrameAfterLoad(benchmark::State& state, int framesBefore) {
    for (auto _ : state) {
        auto level = std::make_unique<bench::LevelPlay>(true);
        if (!level->load()) {
            state.SkipWithError("Level1 did not load");
            return;
        }
        for (int i = 0; i < framesBefore; ++i) {
            level->frame();
        }
        const auto start = Clock::now();
        level->frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

void BM_FirstFrameOfLevel1(benchmark::State& state) {
    levelFrameAfterLoad(state, 0);
}
BENCHMARK(BM_FirstFrameOfLevel1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

void BM_OrdinaryFrameOfLevel1(benchmark::State& state) {
    levelFrameAfterLoad(state, 30);
}
BENCHMARK(BM_OrdinaryFrameOfLevel1)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace altar
