// Physics query and step costs against their budgets: an overlap box among 10,000 colliders
// with 50 inside (50 us), a ray cast among 10,000 colliders (10 us), one physics step of 1,000
// resting bodies (1 ms). Each benchmark with a budget reports its time per call (`us`) and
// that time as a share of the budget (`of_budget`; below 1 is within it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "budget_report.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using Clock = std::chrono::steady_clock;

// 10,000 small colliders on a 100 x 100 grid one unit apart, boxes and spheres alternating,
// every third box turned.
struct Grid {
    World world;
    PhysicsWorld& physics;

    Grid() : physics(world.addService<PhysicsWorld>(world)) {
        world.log().setConsole(false);
        for (int x = 0; x < 100; ++x) {
            for (int z = 0; z < 100; ++z) {
                SceneObject& o = world.createObject("Item");
                o.transform().setPosition({float(x), 0, float(z)});
                if ((x + z) % 2 == 0) {
                    o.transform().setRotation(Quat::euler(0, (x % 3) * 30.0f, 0));
                    o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
                } else {
                    o.addComponent<SphereCollider>().radius = 0.25f;
                }
            }
        }
        physics.syncTransforms();
    }
};

Grid& grid() {
    static auto g = std::make_unique<Grid>();
    return *g;
}

void BM_OverlapBoxAmong10000With50Inside(benchmark::State& state) {
    Grid& g = grid();
    // Reaches grid columns 0..9 and rows 0..4.
    const Vec3 center{4.5f, 0, 2};
    const Vec3 half{4.7f, 0.5f, 2.2f};
    std::size_t found = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        auto hits = g.physics.overlapBox(center, half);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    reportAgainstBudget(state, Clock::now() - start, 50);
    state.counters["found"] = static_cast<double>(found);
    if (found != 50) {
        state.SkipWithError("the box should hold 50 colliders");
    }
}
BENCHMARK(BM_OverlapBoxAmong10000With50Inside);

void BM_OverlapSphereReachAmong10000(benchmark::State& state) {
    Grid& g = grid();
    std::size_t found = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        auto hits = g.physics.overlapSphere({50.3f, 0, 50.3f}, 2);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    reportAgainstBudget(state, Clock::now() - start, 50);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapSphereReachAmong10000);

void BM_RaycastDownAmong10000(benchmark::State& state) {
    Grid& g = grid();
    bool hit = false;
    const auto start = Clock::now();
    for (auto _ : state) {
        auto h = g.physics.raycast({50.1f, 10, 50.1f}, {0, -1, 0}, 100);
        hit = h.has_value();
        benchmark::DoNotOptimize(h);
    }
    reportAgainstBudget(state, Clock::now() - start, 10);
    if (!hit) {
        state.SkipWithError("the ray should hit");
    }
}
BENCHMARK(BM_RaycastDownAmong10000);

// The hard case for a ray: it runs along a whole row, so 100 colliders are candidates.
void BM_RaycastAlongARowAmong10000(benchmark::State& state) {
    Grid& g = grid();
    bool hit = false;
    const auto start = Clock::now();
    for (auto _ : state) {
        auto h = g.physics.raycast({-5, 0, 50}, {1, 0, 0}, 200);
        hit = h.has_value();
        benchmark::DoNotOptimize(h);
    }
    reportAgainstBudget(state, Clock::now() - start, 10);
    if (!hit) {
        state.SkipWithError("the ray should hit");
    }
}
BENCHMARK(BM_RaycastAlongARowAmong10000);

// 1,000 crates resting on a ground slab, settled (and so asleep) before timing.
struct RestingCrates {
    World world;
    PhysicsWorld& physics;
    std::vector<RigidBody*> bodies;

    RestingCrates() : physics(world.addService<PhysicsWorld>(world)) {
        world.log().setConsole(false);
        SceneObject& ground = world.createObject("Ground");
        ground.transform().setPosition({20, -0.5f, 12.5f});
        ground.addComponent<BoxCollider>().size = {60, 1, 40};
        for (int i = 0; i < 1000; ++i) {
            SceneObject& o = world.createObject("Crate");
            o.transform().setPosition({float(i % 40), 0.3f, float(i / 40)});
            bodies.push_back(&o.addComponent<RigidBody>());
            o.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        }
        for (int i = 0; i < 300; ++i) {
            world.step(0.02f);
        }
    }
    int sleeping() const {
        int n = 0;
        for (const RigidBody* b : bodies) {
            n += b->isSleeping() ? 1 : 0;
        }
        return n;
    }
};

void BM_StepOf1000RestingBodies(benchmark::State& state) {
    RestingCrates scene;
    const auto start = Clock::now();
    for (auto _ : state) {
        scene.physics.onPhysicsStep(scene.world, 0.02f);
    }
    reportAgainstBudget(state, Clock::now() - start, 1000);
    state.counters["sleeping"] = scene.sleeping();
}
BENCHMARK(BM_StepOf1000RestingBodies);

// For information, not a budget: the same crates woken before every step, so all 4,000
// contacts are solved each time (what a step costs right after a large pile settles).
void BM_StepOf1000RestingBodiesKeptAwake(benchmark::State& state) {
    RestingCrates scene;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (RigidBody* b : scene.bodies) {
            b->wakeUp();
        }
        scene.physics.onPhysicsStep(scene.world, 0.02f);
    }
    state.counters["us"] = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                           static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepOf1000RestingBodiesKeptAwake);

// A whole frame with one physics step: the step plus the end-of-frame refresh.
void BM_FrameWith1000RestingBodies(benchmark::State& state) {
    RestingCrates scene;
    const auto start = Clock::now();
    for (auto _ : state) {
        scene.world.step(0.02f);
    }
    reportAgainstBudget(state, Clock::now() - start, 1000);
}
BENCHMARK(BM_FrameWith1000RestingBodies);

}  // namespace
}  // namespace altar
