/*
 * Takes a boss fight through its stages by damaging the boss and checks what each step shows,
 * hides or spawns. SetUp fills the asset table with a minion template, then builds the battle
 * inactive, with its stage children and references, and activates it. The player's step onto the
 * trigger circle starts the fight. After that the boss's health fraction decides the stage, and
 * its death clears the minions and reveals the key.
 */
#include <gtest/gtest.h>

#include "arena/attack/aiming_shoot.h"
#include "arena/attack/enemy_turret_aim_shoot_anims.h"
#include "arena/attack/enemy_turret_logic.h"
#include "arena/battle/boss_battle_top_down_shooter.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/setup/capture_on_trigger_enter2d.h"
#include "arena_world.h"
#include "platform/content/template.h"

namespace altar {
namespace {

// The self-contained fight: its minions come from the enemy factory, so the asset table
// holds the templates.
class BossBattleTopDownShooterTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
    World templates;
    Template minion;
    KrovPlayer& player = a.player({-500, 0, 0});
    KrovEnemy* boss = nullptr;
    BossBattle_TopDownShooter* battle = nullptr;
    SceneObject* key = nullptr;

    void SetUp() override {
        templates.log().setConsole(false);
        templates.beginBuild();
        SceneObject& root = templates.createObject("Minion");
        root.addComponent<EnemyMain>();
        root.addComponent<KrovEnemy>();
        root.addComponent<EnemyStats>();
        root.addComponent<EnemyTargeting>();
        root.addComponent<EnemyDamaged>();
        root.addComponent<EnemySpawn>();
        minion.setResourcePath("Arena/Minion");
        minion.setRoot(&root);
        // The three entries point to one template, so the tests do not depend on which kind of
        // minion is chosen.
        a.assets->pfEnemy = a.assets->pfEnemyArcher = a.assets->pfEnemyCharger = &minion;

        boss = &a.enemy({0, 0, 0}, [](SceneObject& o) {
            o.world().createObject("TurretAim", &o.transform());
            o.addComponent<EnemyTurretAimShootAnims>();
            o.addComponent<AimingShoot>();
            o.addComponent<EnemyTurretLogic>();
        });
        SceneObject& zone = a.world.createObject("Zone");
        zone.transform().setPosition({-100, 0, 0});
        zone.addComponent<CircleCollider2D>().isTrigger = true;
        auto& trigger = zone.addComponent<CaptureOnTriggerEnter2D>();
        key = &a.world.createObject("Key");
        SceneObject& o = a.world.createObject("Battle");
        o.setActive(false);
        SceneObject& positions = a.world.createObject("SpawnPositions", &o.transform());
        a.world.createObject("P", &positions.transform()).transform().setPosition({0, 50, 0});
        // The battle shows and hides these children by stage, and shown() looks them up by the
        // same names.
        for (const char* s : {"Stage_1", "Stage_2", "Stage_3"}) {
            a.world.createObject(s, &o.transform());
        }
        battle = &o.addComponent<BossBattle_TopDownShooter>();
        battle->enemyTurret = boss;
        battle->startBattleTrigger = &trigger;
        battle->keyGameObject = key;
        o.setActive(true);
        a.run(2);
    }
    HealthSystem& bossHealth() { return boss->GetEnemyMain()->GetHealthSystem(); }
    bool shown(const char* stage) { return battle->object().find(stage)->activeSelf(); }
};

TEST_F(BossBattleTopDownShooterTest,
       TheBossIsBlindUntilThePlayerWalksInAndStagesStartStrictlyBelow) {
    EXPECT_FALSE(key->activeSelf());
    EXPECT_FALSE(boss->getComponent<EnemyTargeting>()->enabled());
    player.transform().setPosition({-100, 0, 0});
    a.run(2);
    EXPECT_TRUE(battle->HasStarted());
    EXPECT_TRUE(boss->getComponent<EnemyTargeting>()->enabled());
    EXPECT_EQ(battle->LiveEnemyCount(), 2);
    // Leaves 350 of 500, exactly on the first limit. The stage changes only below it, so one more
    // point, 349 or 0.698, is needed.
    bossHealth().Damage(150);  // exactly 0.7
    EXPECT_EQ(battle->stage, BossBattle_TopDownShooter::Stage::_0);
    bossHealth().Damage(1);
    EXPECT_EQ(battle->stage, BossBattle_TopDownShooter::Stage::_1);
    EXPECT_TRUE(shown("Stage_1"));
    bossHealth().Damage(100);  // 249 of 500: below 0.5
    EXPECT_EQ(battle->stage, BossBattle_TopDownShooter::Stage::_2);
    bossHealth().Damage(125);  // 124: below 0.25
    EXPECT_EQ(battle->stage, BossBattle_TopDownShooter::Stage::_3);
    // Moving on to a stage also hides the object of the stage before it, so the two are not shown
    // together.
    EXPECT_FALSE(shown("Stage_2"));
    EXPECT_TRUE(shown("Stage_3"));
}

TEST_F(BossBattleTopDownShooterTest, AtMostSixLiveEnemiesAndTheBosssDeathShowsTheKey) {
    player.transform().setPosition({-100, 0, 0});
    a.run(2);
    // With the two minions from the start, ten more calls would make twelve, but the limit lets
    // only four of them through.
    for (int i = 0; i < 10; ++i) {
        battle->SpawnEnemy();
    }
    EXPECT_EQ(battle->LiveEnemyCount(), 6);
    // Gives the new minions two frames to start before the boss dies and takes them with it.
    a.run(2);
    bossHealth().Damage(1000);
    EXPECT_TRUE(a.world.log().contains("Boss dead!"));
    EXPECT_TRUE(key->activeSelf());
    EXPECT_EQ(battle->LiveEnemyCount(), 0);
}

}  // namespace
}  // namespace altar
