// The arena's 2D physics and path finding against their budgets: 300 chasers with circle
// bodies re-planning every 0.1 s towards one moving target through a 120 x 120-cell grid with
// walls, one frame at 60 Hz within 1 ms on average (`of_budget`; below 1 is within it) and
// growing linearly from 100 to 1,000 chasers; one long route across the grid; the
// walkability pass of the whole grid; a 2D step of 1,000 resting bodies beside the 3D one
// (BM_StepOf1000RestingBodies in physics_bench.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "budget_report.h"
#include "platform/pathfinding/grid_pathfinding.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"
#include "walled_arena.h"

namespace altar {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWallLayer = 9;
constexpr int kEnemyLayer = 10;

// The path movement of an arena enemy: re-plans at most every 0.1 s, walks its waypoints at
// 30 units a second, a waypoint within 5 units counting as reached.
class Chaser : public Component {
  public:
    GridPathfinding* grid = nullptr;
    const Vec3* target = nullptr;
    Rigidbody2D* body = nullptr;
    float pathTimer = 0;
    std::vector<Vec3> path;
    std::size_t index = 0;
    Vec2 moveDir;

    void onUpdate() override {
        pathTimer -= time().deltaTime;
        const Vec3 p = transform().position();
        if (pathTimer <= 0) {
            path = grid->findPath(p, *target);
            if (path.size() > 1) {
                path.erase(path.begin());
            }
            index = 0;
            pathTimer = 0.1f;
        }
        moveDir = {};
        while (index < path.size()) {
            const Vec2 to{path[index].x - p.x, path[index].y - p.y};
            if (to.length() > 5) {
                moveDir = to.normalized();
                break;
            }
            ++index;
        }
    }
    void onPhysicsStep() override { body->setVelocity(moveDir * 30); }
};

// A walled arena: an outer wall, seven long walls with gaps, and a field of pillars.
struct Arena {
    World world;
    PhysicsWorld2D& physics;
    GridPathfinding* grid = nullptr;
    Vec3 target{300, 300, 0};
    float clock = 0;

    Arena() : physics(world.addService<PhysicsWorld2D>(world)) {
        world.log().setConsole(false);
        physics.mapLayer(kWallLayer);
        physics.mapLayer(kEnemyLayer);
        grid = &bench::buildWalledArena(world, physics, kWallLayer);
    }

    void addChasers(int count) {
        int made = 0;
        for (int i = 0; made < count; ++i) {
            const Vec2 at{float((i * 37) % 113) * 5 + 12.5f, float((i * 53) % 109) * 5 + 12.5f};
            if (!grid->isWalkable(at)) {
                continue;
            }
            SceneObject& o = world.createObject("Enemy");
            o.setLayer(kEnemyLayer);
            o.transform().setPosition({at.x, at.y, 0});
            auto& chaser = o.addComponent<Chaser>();
            chaser.grid = grid;
            chaser.target = &target;
            chaser.body = &o.addComponent<Rigidbody2D>();
            chaser.body->freezeRotation = true;
            o.addComponent<CircleCollider2D>().radius = 1.5f;
            // Re-plans spread over the 0.1 s, as enemies spawned at different times are.
            chaser.pathTimer = float(made % 6) / 60.0f;
            ++made;
        }
    }

    // One frame at 60 Hz; the target runs a circle of radius 200 at 50 units a second.
    void frame() {
        clock += 1.0f / 60;
        const float a = clock * 50 / 200;
        target = {300 + 200 * std::cos(a), 300 + 200 * std::sin(a), 0};
        world.step(1.0f / 60);
    }
};

// Ten seconds of the chase, after one second to spread out; the average frame.
void BM_ChasersFrame(benchmark::State& state) {
    Arena arena;
    arena.addChasers(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) {
        arena.frame();
    }
    const auto searchesBefore = arena.grid->searchCount();
    const auto start = Clock::now();
    for (auto _ : state) {
        arena.frame();
    }
    reportAgainstBudget(state, Clock::now() - start, 1000);
    state.counters["searches_per_frame"] =
        static_cast<double>(arena.grid->searchCount() - searchesBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChasersFrame)->Arg(100)->Arg(300)->Arg(1000)->Iterations(600);

Arena& sharedArena() {
    static auto arena = std::make_unique<Arena>();
    return *arena;
}

// Corner to corner through every wall's gap.
constexpr Vec3 kFrom{10, 10, 0};
constexpr Vec3 kTo{590, 590, 0};

void BM_LongRouteSingleSearch(benchmark::State& state) {
    Arena& arena = sharedArena();
    std::size_t waypoints = 0;
    for (auto _ : state) {
        auto route = arena.grid->findPathUnshared(kFrom, kTo);
        waypoints = route.size();
        benchmark::DoNotOptimize(route.data());
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
    if (waypoints < 3) {
        state.SkipWithError("the route should wind through the walls");
    }
}
BENCHMARK(BM_LongRouteSingleSearch);

// The same route through a shared field made afresh each time: what the first chaser that
// asks for a new target cell pays.
void BM_LongRouteNewField(benchmark::State& state) {
    Arena& arena = sharedArena();
    const PathGrid& g = *arena.grid->grid();
    const GridCell from = g.cellAt({kFrom.x, kFrom.y}), to = g.cellAt({kTo.x, kTo.y});
    DistanceField field;
    for (auto _ : state) {
        field.build(g, to);
        auto route = straightenRoute(g, field.routeFrom(g, from));
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_LongRouteNewField);

// ... and what every later chaser pays for it.
void BM_LongRouteSharedField(benchmark::State& state) {
    Arena& arena = sharedArena();
    for (auto _ : state) {
        auto route = arena.grid->findPath(kFrom, kTo);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_LongRouteSharedField);

void BM_WalkabilityPass120x120(benchmark::State& state) {
    Arena& arena = sharedArena();
    int blocked = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        blocked = arena.grid->scanWalkability(arena.physics, layerBit(kWallLayer));
    }
    reportAgainstBudget(state, Clock::now() - start, 0);
    state.counters["blocked"] = blocked;
}
BENCHMARK(BM_WalkabilityPass120x120)->Unit(benchmark::kMillisecond);

// 1,000 circles packed edge to edge, settled (and so asleep) before timing.
void BM_Step2DOf1000RestingBodies(benchmark::State& state) {
    World world;
    world.log().setConsole(false);
    auto& physics = world.addService<PhysicsWorld2D>(world);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = world.createObject("Crate");
        o.transform().setPosition({float(i % 40), float(i / 40), 0});
        bodies.push_back(&o.addComponent<Rigidbody2D>());
        o.addComponent<CircleCollider2D>().radius = 0.5f;
    }
    for (int i = 0; i < 300; ++i) {
        world.step(0.02f);
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        physics.onPhysicsStep(world, 0.02f);
    }
    reportAgainstBudget(state, Clock::now() - start, 1000);
}
BENCHMARK(BM_Step2DOf1000RestingBodies);

}  // namespace
}  // namespace altar
