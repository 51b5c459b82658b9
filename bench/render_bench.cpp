// The renderer's own CPU time per frame: building the frame's draw lists and issuing its GL
// calls, on the calling thread only. The rasteriser is left out: Mesa's rasteriser threads are
// not counted, the GL is finished before each timed frame outside the timing, and the time
// llvmpipe spends inside the draw calls on the calling thread (its vertex stage) is taken out
// (`with_driver_us` keeps the whole figure). For the shipped Level1 as
// it is, and with 10 and 1,000 identical items placed in view, at 960x540 and 1920x1080; with
// the draw calls each frame takes.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>

#include <vector>

#include "level/spawned_object_manager.h"
#include "level/spawner.h"
#include "level_play.h"
#include "platform/camera/camera.h"
#include "platform/content/copy.h"
#include "platform/physics/rigid_body.h"

namespace altar {
namespace {

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Level1 in play at a frame size, with `count` copies of the spawner's first item frozen on a
// grid across the view, 12 units in front of the camera.
struct LevelInView {
    bench::LevelPlay level;
    Renderer* renderer = nullptr;
    bool ready = false;

    LevelInView(int count, Vec2 screen) : level(true, screen) {
        renderer = level.world.service<Renderer>();
        if (renderer == nullptr || !renderer->ready() || !level.load() || !level.play()) {
            return;
        }
        Spawner* spawner = level.world.findFirst<Spawner>();
        SpawnedObjectManager* manager =
            spawner != nullptr ? spawner->spawnedObjectManager.get() : nullptr;
        const Camera* camera = Camera::main(level.world);
        if (manager == nullptr || spawner->objects.empty() || camera == nullptr) {
            return;
        }
        const Projection view = camera->projection();
        const int columns = 40;
        const int rows = (count + columns - 1) / columns;
        for (int i = 0; i < count; ++i) {
            const Vec2 point{
                screen.x * (static_cast<float>(i % columns) + 0.5f) / columns,
                screen.y * (static_cast<float>(i / columns) + 0.5f) / static_cast<float>(rows)};
            const Vec3 at = view.screenToWorld(point, 12);
            SceneObject* copy =
                copyTemplate(level.world, *spawner->objects.front(), CopyPlacement::at(at, Quat{}));
            if (copy == nullptr) {
                return;
            }
            for (RigidBody* body : copy->getComponentsInChildren<RigidBody>(true)) {
                manager->AddObject(body->object());
            }
        }
        for (int i = 0; i < 10; ++i) {
            level.frame();
        }
        ready = true;
    }
};

void BM_RendererCpuFrame(benchmark::State& state) {
    const Vec2 screen{static_cast<float>(state.range(1)),
                      static_cast<float>(state.range(1)) * 9 / 16};
    LevelInView scene(static_cast<int>(state.range(0)), screen);
    if (!scene.ready) {
        state.SkipWithError("Level1 did not come into play with a renderer");
        return;
    }
    scene.renderer->setTimeDrawCalls(true);
    double seconds = 0;
    double whole = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        scene.renderer->finish();  // the last frame's rasterising, outside the timing
        const double start = threadCpuSeconds();
        scene.renderer->drawOnly(scene.level.world);
        const double spent = threadCpuSeconds() - start;
        // The driver's work inside the draw calls is the rasteriser's, not ours.
        const double own = std::max(0.0, spent - scene.renderer->drawCallSeconds());
        state.SetIterationTime(own);
        seconds += own;
        whole += spent;
        drawCalls += scene.renderer->drawCalls();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = drawCalls / frames;
    state.counters["with_driver_us"] = whole / frames * 1e6;
    state.counters["of_budget"] = seconds / frames / 1e-3;  // the 1 ms budget
}
BENCHMARK(BM_RendererCpuFrame)
    ->ArgNames({"items", "width"})
    ->Args({0, 960})
    ->Args({0, 1920})
    ->Args({10, 960})
    ->Args({10, 1920})
    ->Args({1000, 960})
    ->Args({1000, 1920})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace altar
