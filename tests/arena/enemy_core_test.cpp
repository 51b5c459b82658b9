/*
 * Puts an enemy into a small simulated world and checks how it picks a target, walks a grid route,
 * takes hits, drops loot, shows its health and shoots. The tests build their objects through the
 * shared ArenaWorld, run a first frame or two, then call the enemy's methods and read the results
 * from its components, often without another frame in between. One frame is 0.02 s. Enemies are
 * also entered in the static KrovEnemy::enemyList, where a destroyed enemy's entry stays and reads
 * as null.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/enemy/enemy_drop_loot.h"
#include "arena/kit/world_bar.h"
#include "arena_world.h"
#include "platform/content/template.h"
#include "platform/pathfinding/grid_pathfinding.h"

namespace altar {
namespace {

class EnemyCoreTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;

    // Covers 0 to 200 on both axes with cells 5 wide, so 12.5 is the middle of the cell from 10 to
    // 15. Tests that need routes call this before they create the enemy.
    GridPathfinding& grid() {
        SceneObject& o = a.world.createObject("Grid");
        auto& g = o.addComponent<GridPathfinding>();
        g.setup({0, 0}, {200, 200}, 5);
        return g;
    }
};

TEST_F(EnemyCoreTest, ThePlayerIsATargetOnlyStrictlyInsideTheRange) {
    KrovPlayer& player = a.player({0, 0, 0});
    KrovEnemy& enemy = a.enemy({150, 0, 0});
    auto* targeting = enemy.getComponent<EnemyTargeting>();
    a.run(2);
    EXPECT_EQ(targeting->GetActiveTarget(), nullptr);  // exactly 150 away
    enemy.transform().setPosition({149.5f, 0, 0});
    a.run(1);
    EXPECT_EQ(targeting->GetActiveTarget(), static_cast<IEnemyTargetable*>(&player));
    targeting->SetGetTarget([] { return static_cast<IEnemyTargetable*>(nullptr); });
    a.run(1);
    EXPECT_EQ(targeting->GetActiveTarget(), nullptr);
}

TEST_F(EnemyCoreTest, ADestroyedPlayerIsNoTarget) {
    KrovPlayer& player = a.player({0, 0, 0});
    KrovEnemy& enemy = a.enemy({20, 0, 0});
    a.run(2);
    auto* targeting = enemy.getComponent<EnemyTargeting>();
    ASSERT_NE(targeting->GetActiveTarget(), nullptr);
    a.world.destroyNow(player.object());
    // Read before another frame runs: a destroyed player has to read as null at once, not after
    // the next targeting update.
    EXPECT_EQ(targeting->GetActiveTarget(), nullptr);
    a.run(1);
    EXPECT_EQ(targeting->GetActiveTarget(), nullptr);
}

TEST_F(EnemyCoreTest, RoutesDropTheEnemysOwnCellButKeepALoneWaypoint) {
    grid();
    KrovEnemy& enemy = a.enemy({12.5f, 12.5f, 0});
    auto* move = enemy.getComponent<EnemyPathfindingMovement>();
    a.run(1);
    move->SetTargetPosition({13, 13, 0});  // the same cell: a route of one waypoint
    ASSERT_TRUE(move->GetPathVectorList());
    EXPECT_EQ(move->GetPathVectorList()->size(), 1u);
    move->SetTargetPosition({112.5f, 12.5f, 0});
    ASSERT_TRUE(move->GetPathVectorList());
    // The goal is 20 cells away and yet the first waypoint: the enemy's own cell is gone from the
    // front, and the straight stretch holds no waypoint before its end.
    EXPECT_EQ(move->GetPathVectorList()->front(), (Vec3{112.5f, 12.5f, 0}));
    EXPECT_FLOAT_EQ(move->pathfindingTimer, 0.1f);
}

TEST_F(EnemyCoreTest, AnEnemyWalksItsRouteAtThirtyAndStopsWithinFiveOfTheEnd) {
    grid();
    KrovEnemy& enemy = a.enemy({12.5f, 12.5f, 0});
    auto* move = enemy.getComponent<EnemyPathfindingMovement>();
    a.run(1);
    move->SetTargetPosition({112.5f, 12.5f, 0});
    a.runSeconds(1);
    EXPECT_NEAR(enemy.GetPosition().x, 12.5f + 30, 1.5f);  // 30 units in a second
    // 100 units at 30 a second take about 3.3 s, so five seconds in all are enough to arrive. The
    // tolerance of 5.5 is the stopping distance of 5 plus roughly one frame's step of 0.6.
    a.runSeconds(4);
    EXPECT_FALSE(move->GetPathVectorList());
    EXPECT_EQ(move->moveDir, Vec3{});
    EXPECT_NEAR(enemy.GetPosition().x, 112.5f, 5.5f);
    EXPECT_GT(enemy.GetPosition().x, 105.0f);
}

TEST_F(EnemyCoreTest, MoveToTimerReplansAtMostEveryTenthOfASecond) {
    GridPathfinding& g = grid();
    KrovEnemy& enemy = a.enemy({12.5f, 12.5f, 0});
    auto* move = enemy.getComponent<EnemyPathfindingMovement>();
    a.run(1);
    const auto before = g.searchCount();
    for (int frame = 0; frame < 10; ++frame) {  // 0.2 s, a new target cell every frame
        // Each step of 5 is one cell, so without the 0.1 s timer all ten frames could search. Two
        // or three searches fit into 0.2 s, depending on where the timer stands at the start.
        move->MoveToTimer({100.0f + 5.0f * float(frame), 150, 0});
        a.run(1);
    }
    EXPECT_LE(g.searchCount() - before, 3u);
    EXPECT_GE(g.searchCount() - before, 2u);
}

TEST_F(EnemyCoreTest, AHitDealsThirtyTimesTheMultiplierWithinAFifthAndKnocksBackFive) {
    KrovPlayer& player = a.player({0, 0, 0});
    for (int seed = 1; seed <= 20; ++seed) {
        a.world.random().reseed(static_cast<std::uint64_t>(seed));
        KrovEnemy& enemy =
            a.enemy({50, 0, 0}, [](SceneObject& o) { o.addComponent<EnemyDamaged>(); });
        a.run(1);
        enemy.Damage(&player, 1.2f);
        // 30 × 1.2 is 36; a fifth either way gives 28.8 to 43.2, rounded 29 to 43. The push from
        // 50 to 55 points away from the player and is read without another frame.
        const int dealt = 100 - enemy.GetEnemyMain()->GetHealthSystem().GetHealth();
        EXPECT_GE(dealt, 29);
        EXPECT_LE(dealt, 43);
        EXPECT_NEAR(enemy.GetPosition().x, 55, 1e-3);
        a.world.destroyNow(enemy.object());
    }
    EXPECT_GT(a.count("DamagePopup"), 0);
    EXPECT_GT(a.count("Blood"), 0);
}

TEST_F(EnemyCoreTest, AHitWithoutAttackerOrFromTheEnemysOwnPlaceHasNoDirection) {
    KrovPlayer& player = a.player({30, 30, 0});
    KrovEnemy& enemy = a.enemy({30, 30, 0}, [](SceneObject& o) { o.addComponent<EnemyDamaged>(); });
    a.run(1);
    // Neither hit has a direction: there is no attacker, or the distance is zero and cannot be
    // normalised by division. At most 36 each, the two hits leave the enemy alive.
    enemy.Damage(nullptr, 1);
    enemy.Damage(&player, 1);
    const Vec3 at = enemy.GetPosition();
    EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    EXPECT_EQ(at, (Vec3{30, 30, 0}));
}

TEST_F(EnemyCoreTest, DeathDropsOneLootEvenWhenHitTwiceInItsLastFrameAndTheEntryReadsDead) {
    // The loot template lives in a world of its own, so its root is not counted among the coins in
    // the arena.
    World templates;
    templates.log().setConsole(false);
    Template loot;
    templates.beginBuild();
    SceneObject& lootRoot = templates.createObject("Coin");
    loot.setResourcePath("Loot/Coin");
    loot.setRoot(&lootRoot);
    KrovPlayer& player = a.player({0, 0, 0});
    KrovEnemy& enemy = a.enemy({20, 0, 0}, [&](SceneObject& o) {
        o.addComponent<EnemyDamaged>();
        o.addComponent<EnemyDropLoot>().lootTransform = &loot;
    });
    int destroyedSelf = 0;
    enemy.GetEnemyMain()->OnDestroySelf.add(
        [&](EnemyMain*, const EmptyEventArgs&) { ++destroyedSelf; });
    a.run(1);
    ASSERT_EQ(KrovEnemy::enemyList.size(), 1u);
    enemy.Damage(&player, 1000);
    // No frame lies between the hits, so this one reaches an enemy that is dead but still exists.
    // The reference is not to be used after the next run.
    enemy.Damage(&player, 1000);
    EXPECT_EQ(destroyedSelf, 1);
    EXPECT_EQ(a.count("Coin"), 1);
    EXPECT_TRUE(enemy.IsDead());
    a.run(1);
    ASSERT_EQ(KrovEnemy::enemyList.size(), 1u);  // never removed
    EXPECT_FALSE(KrovEnemy::enemyList[0]);       // and read as gone
    EXPECT_EQ(KrovEnemy::GetClosestEnemy({0, 0, 0}, 1000), nullptr);
}

TEST_F(EnemyCoreTest, ClosestEnemySkipsTheDeadAndTheFarAndKeepsTheFirstOfEquals) {
    KrovEnemy& far = a.enemy({100, 0, 0});
    KrovEnemy& first = a.enemy({10, 0, 0});
    KrovEnemy& same = a.enemy({-10, 0, 0});
    KrovEnemy& dead = a.enemy({1, 0, 0});
    a.run(1);
    dead.GetEnemyMain()->GetHealthSystem().Damage(1000);
    EXPECT_EQ(KrovEnemy::GetClosestEnemy({0, 0, 0}, 50), &first);
    EXPECT_EQ(KrovEnemy::GetClosestEnemy({0, 0, 0}, 5), nullptr);
    // From 90 the far enemy is 10 away, the next living one 80.
    EXPECT_EQ(KrovEnemy::GetClosestEnemy({90, 0, 0}, 50), &far);
    (void)same;
}

TEST_F(EnemyCoreTest, TheHealthBarFollowsHealthAndIsAsWideAsTheMaximumOverTwelve) {
    KrovEnemy& enemy = a.enemy({0, 0, 0});
    a.run(1);
    WorldBar* bar = enemy.healthBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().localPosition(), (Vec3{0, 10, 0}));
    EXPECT_EQ(bar->transform().localScale(), (Vec3{100.0f / 12, 1.5f, 1}));
    HealthSystem& health = enemy.GetEnemyMain()->GetHealthSystem();
    health.SetHealthMax(120, true);
    EXPECT_EQ(bar->transform().localScale(), (Vec3{10, 1.5f, 1}));
    // The refill to 120 less 30 leaves 90, and 90 / 120 is 0.75. No frame runs here, so the bar
    // has to follow the health events themselves.
    health.Damage(30);
    EXPECT_FLOAT_EQ(bar->fill(), 0.75f);
}

TEST_F(EnemyCoreTest, AShotThatHitsThePlayerHurtsByTheEnemysMultiplier) {
    KrovPlayer& player = a.player({0, 0, 0});
    KrovEnemy& enemy = a.enemy({40, 0, 0}, [](SceneObject& o) {
        SceneObject& aim = o.world().createObject("Aim", &o.transform());
        o.world().createObject("GunEndPointTransform", &aim.transform());
        o.addComponent<CharacterAim_Base>();
    });
    enemy.GetEnemyMain()->enemyStats->damageMultiplier = 2;
    a.run(2);
    auto* gun = enemy.getComponent<CharacterAim_Base>();
    ASSERT_NE(gun, nullptr);
    a.world.random().reseed(3);
    gun->ShootTarget(player.GetPosition(), {});
    // 16 × 0.8 is 12.8 and 16 × 1.2 is 19.2, rounded to 13 and 19. The shot does its damage within
    // the call.
    const int dealt = 100 - player.GetHealthSystem().GetHealth();
    EXPECT_GE(dealt, 13);  // 2 × 8 × 0.8..1.2
    EXPECT_LE(dealt, 19);
    EXPECT_EQ(a.count("Tracer"), 1);
    EXPECT_EQ(a.count("ShellCasing"), 1);
}

}  // namespace
}  // namespace altar
