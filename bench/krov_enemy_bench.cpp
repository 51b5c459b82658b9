// The arena's own enemies against the frame budget: 300 KrovEnemy objects, each with its hub,
// stats, targeting, path movement and a circle body, chase one moving player through a
// 120 x 120-cell grid with walls, re-planning at most every 0.1 s. One frame at 60 Hz must
// take at most 1 ms on average (`of_budget`; below 1 is within it), rendering excluded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "walled_arena.h"

#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/player/krov_player.h"
#include "platform/pathfinding/grid_pathfinding.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar {
namespace krov_enemy_bench {

using Clock = std::chrono::steady_clock;

constexpr int kWallLayer = 10;
constexpr int kEnemyLayer = 9;
constexpr int kPlayerLayer = 8;

// What an attack behaviour does with the target its targeting found: walk there by route,
// asking for a new one only when the movement's timer allows (as archer and charger do).
class ChaseTarget : public Component {
  public:
    EnemyMain* hub = nullptr;
    void onCreate() override { hub = getComponent<EnemyMain>(); }
    void onUpdate() override {
        if (IEnemyTargetable* target = hub->enemyTargeting->GetActiveTarget()) {
            hub->enemyPathfindingMovement->MoveToTimer(target->GetPosition());
        }
    }
};

struct EnemyArena {
    World world;
    PhysicsWorld2D& physics;
    GridPathfinding* grid = nullptr;
    KrovPlayer* player = nullptr;
    float clock = 0;

    EnemyArena() : physics(world.addService<PhysicsWorld2D>(world)) {
        world.log().setConsole(false);
        KrovEnemy::enemyList.clear();
        for (int layer : {kWallLayer, kEnemyLayer, kPlayerLayer}) {
            physics.mapLayer(layer);
        }
        grid = &bench::buildWalledArena(world, physics, kWallLayer);

        SceneObject& p = world.createObject("Player");
        p.setLayer(kPlayerLayer);
        p.transform().setPosition({500, 300, 0});
        player = &p.addComponent<KrovPlayer>();
    }
    ~EnemyArena() { KrovEnemy::enemyList.clear(); }

    void addEnemies(int count) {
        int made = 0;
        for (int i = 0; made < count; ++i) {
            const Vec2 at{float((i * 37) % 113) * 5 + 12.5f, float((i * 53) % 109) * 5 + 12.5f};
            if (!grid->isWalkable(at)) {
                continue;
            }
            SceneObject& o = world.createObject("Enemy");
            o.setActive(false);
            o.setLayer(kEnemyLayer);
            o.transform().setPosition({at.x, at.y, 0});
            o.addComponent<EnemyMain>();
            o.addComponent<KrovEnemy>();
            o.addComponent<EnemyStats>().targetRange = 2 * bench::kArenaSide;  // all of them chase
            o.addComponent<EnemyTargeting>();
            auto& move = o.addComponent<EnemyPathfindingMovement>();
            // Re-plans spread over the 0.1 s, as enemies spawned at different times are.
            move.pathfindingTimer = float(made % 6) / 60.0f;
            o.addComponent<ChaseTarget>();
            o.addComponent<Rigidbody2D>().freezeRotation = true;
            o.addComponent<CircleCollider2D>().radius = 1.5f;
            o.setActive(true);
            ++made;
        }
    }

    // One frame at 60 Hz; the player runs a circle of radius 200 at 50 units a second.
    void frame() {
        clock += 1.0f / 60;
        const float a = clock * 50 / 200;
        player->transform().setPosition({300 + 200 * std::cos(a), 300 + 200 * std::sin(a), 0});
        world.step(1.0f / 60);
    }
};

void BM_KrovEnemiesFrame(benchmark::State& state) {
    EnemyArena arena;
    arena.addEnemies(static_cast<int>(state.range(0)));
    for (int i = 0; i < 60; ++i) {
        arena.frame();
    }
    int moving = 0;
    for (const Handle<KrovEnemy>& e : KrovEnemy::enemyList) {
        if (e && e->getComponent<EnemyPathfindingMovement>()->GetPathVectorList()) {
            ++moving;
        }
    }
    if (moving < state.range(0) / 2) {
        state.SkipWithError("most enemies should be following a route");
        return;
    }
    const auto start = Clock::now();
    for (auto _ : state) {
        arena.frame();
    }
    const double micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
                          static_cast<double>(state.iterations());
    state.counters["us"] = micros;
    state.counters["budget_us"] = 1000;
    state.counters["of_budget"] = micros / 1000;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_KrovEnemiesFrame)->Arg(300)->Iterations(600);

}  // namespace krov_enemy_bench
}  // namespace altar
