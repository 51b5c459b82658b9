/*
 * Runs three kinds of arena fight: a single enemy waiting to be spawned, a boss battle with
 * minions, and a room that sends waves of enemies behind a door. Both fixtures build their battle
 * object inactive, set its references, then switch it on and run two frames before a test begins.
 * The player waits at x = -500, and moving it onto a trigger circle starts the fight. From there
 * the tests damage enemies or let time pass, and check stages, live counts, the door and the log.
 */
#include <gtest/gtest.h>

#include "arena/attack/aiming_shoot.h"
#include "arena/attack/enemy_turret_aim_shoot_anims.h"
#include "arena/attack/enemy_turret_logic.h"
#include "arena/battle/boss_battle.h"
#include "arena/battle/collider_trigger.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/setup/battle_system_done.h"
#include "arena/setup/capture_on_trigger_enter2d.h"
#include "arena_world.h"
#include "platform/content/template.h"
#include "platform/render/animator.h"
#include "shop/door_anims.h"

namespace altar {
namespace {

SceneObject& spawnable(SceneObject& o) {
    o.addComponent<EnemySpawn>();
    return o;
}

TEST(EnemySpawnTest, APlacedEnemyWaitsAndStandsBlindForASecondAndAHalfOnceSpawned) {
    testing::ArenaWorld a;
    a.player({0, 0, 0});
    KrovEnemy& enemy = a.enemy({20, 0, 0}, [](SceneObject& o) { spawnable(o); });
    // ArenaWorld::enemy ends by activating the object, yet it is off here before a single frame
    // has run. The spawn component switches its object off during that activation, and Spawn() is
    // what turns it on again.
    EXPECT_FALSE(enemy.object().activeSelf());
    a.run(2);
    auto* spawn = enemy.getComponent<EnemySpawn>();
    spawn->Spawn();
    auto* targeting = enemy.getComponent<EnemyTargeting>();
    auto* movement = enemy.getComponent<EnemyPathfindingMovement>();
    // The checks at 1.4 s and 1.6 s stand on either side of the 1.5 s wait, so a change to that
    // delay of more than 0.1 s fails one of them.
    a.runSeconds(1.4f);
    EXPECT_FALSE(targeting->enabled());
    EXPECT_FALSE(movement->enabled());
    EXPECT_EQ(targeting->GetActiveTarget(), nullptr);
    a.runSeconds(0.2f);
    EXPECT_TRUE(targeting->enabled());
    EXPECT_TRUE(movement->enabled());
    EXPECT_NE(targeting->GetActiveTarget(), nullptr);
}

TEST(EnemySpawnTest, AnEnemyGoneBeforeItsWaitEndsIsLeftAlone) {
    testing::ArenaWorld a;
    KrovEnemy& enemy = a.enemy({20, 0, 0}, [](SceneObject& o) { spawnable(o); });
    enemy.getComponent<EnemySpawn>()->Spawn();
    a.run(1);
    a.world.destroy(enemy.object());
    a.world.destroy(enemy.object());  // twice is harmless
    // Carries the clock past the 1.5 s mark, the moment when the end of the wait would otherwise
    // act on the destroyed enemy.
    a.runSeconds(2);
    EXPECT_EQ(a.count("Enemy"), 0);
}

// A boss battle in a world with three minion templates that spawn where the battle says.
class BossBattleTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
    World templates;
    Template minion;
    KrovPlayer& player = a.player({-500, 0, 0});
    KrovEnemy* boss = nullptr;
    BossBattle* battle = nullptr;
    ColliderTrigger* trigger = nullptr;
    SceneObject* shield1 = nullptr;

    void SetUp() override {
        templates.log().setConsole(false);
        templates.beginBuild();
        SceneObject& root = templates.createObject("Minion");
        root.addComponent<EnemyMain>();
        root.addComponent<KrovEnemy>();
        root.addComponent<EnemyStats>();
        root.addComponent<EnemyTargeting>();
        root.addComponent<EnemyPathfindingMovement>();
        root.addComponent<EnemyDamaged>();
        root.addComponent<EnemySpawn>();
        minion.setResourcePath("Arena/Minion");
        minion.setRoot(&root);

        boss = &a.enemy({0, 0, 0}, [](SceneObject& o) {
            o.world().createObject("TurretAim", &o.transform());
            o.addComponent<EnemyTurretAimShootAnims>();
            o.addComponent<AimingShoot>();
            o.addComponent<EnemyTurretLogic>();
        });
        SceneObject& zone = a.world.createObject("Zone");
        zone.transform().setPosition({-100, 0, 0});
        zone.addComponent<CircleCollider2D>().isTrigger = true;
        trigger = &zone.addComponent<ColliderTrigger>();
        shield1 = &a.world.createObject("Shield1");
        SceneObject& o = a.world.createObject("Battle");
        // Kept inactive until the spawn positions exist and every reference below is set, so the
        // battle does not wake up with null pointers.
        o.setActive(false);
        SceneObject& positions = a.world.createObject("spawnPositions", &o.transform());
        for (float y : {50.0f, -50.0f}) {
            a.world.createObject("P", &positions.transform()).transform().setPosition({0, y, 0});
        }
        battle = &o.addComponent<BossBattle>();
        battle->colliderTrigger = trigger;
        battle->enemyTurret = boss->getComponent<EnemyTurretLogic>();
        // The three minion kinds share one template, so the counts come out the same whichever
        // kind a spawn picks.
        battle->pfEnemyShooterSpawn = battle->pfEnemyArcherSpawn = battle->pfEnemyChargerSpawn =
            &minion;
        battle->shield_1 = shield1;
        o.setActive(true);
        a.run(2);
    }
    // Puts the player on the centre of the trigger circle. The two frames give the physics time to
    // report the contact and the battle time to react.
    void enter() {
        player.transform().setPosition({-100, 0, 0});
        a.run(2);
    }
    HealthSystem& bossHealth() { return boss->GetEnemyMain()->GetHealthSystem(); }
};

TEST_F(BossBattleTest, EnteringStartsOnceWithTwoMinionsAndItsShieldsOff) {
    EXPECT_FALSE(shield1->activeSelf());
    int started = 0;
    battle->OnBossBattleStarted.add([&](BossBattle*, const EmptyEventArgs&) { ++started; });
    enter();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(battle->stage, BossBattle::Stage::Stage_1);
    EXPECT_TRUE(a.world.log().contains("StartBattle"));
    EXPECT_TRUE(a.world.log().contains("Starting next stage: Stage_1"));
    EXPECT_EQ(battle->LiveMinionCount(), 2);
    // Walks out and in again: the second entry must not start the battle anew.
    player.transform().setPosition({-500, 0, 0});
    a.run(2);
    enter();
    EXPECT_EQ(started, 1);
}

TEST_F(BossBattleTest, OneBigHitMovesOnlyOneStageAndDamageBeforeTheStartMovesNone) {
    bossHealth().Damage(400);
    EXPECT_EQ(battle->stage, BossBattle::Stage::WaitingToStart);
    // Brings the boss back from 100 to its full 500, so the next hit is measured from full health.
    bossHealth().Heal(500);
    enter();
    bossHealth().Damage(400);  // from 1 to 0.2 in one hit
    EXPECT_EQ(battle->stage, BossBattle::Stage::Stage_2);
    EXPECT_TRUE(shield1->activeSelf());
    // The hit before had already taken the boss to 0.2, but a damage event advances the stage by
    // one at most. It takes another event, however small, to reach the next stage.
    bossHealth().Damage(1);
    EXPECT_EQ(battle->stage, BossBattle::Stage::Stage_3);
}

TEST_F(BossBattleTest, TheSeventhLiveMinionBlocksFurtherSpawnsUntilOneDies) {
    enter();
    // Two minions came with the start, so ten more calls would make twelve; only five of them may
    // succeed.
    for (int i = 0; i < 10; ++i) {
        battle->SpawnEnemy();
    }
    EXPECT_EQ(battle->LiveMinionCount(), 7);
    battle->enemySpawnList.front()->KillEnemy();
    EXPECT_EQ(battle->LiveMinionCount(), 6);
    battle->SpawnEnemy();
    EXPECT_EQ(battle->LiveMinionCount(), 7);
}

TEST_F(BossBattleTest, TheBosssDeathStopsTheTimersKillsTheMinionsButLetsPendingOnesCome) {
    enter();
    bossHealth().Damage(160);  // stage 2: one-shot minions due at 0.5 .. 6.5 s
    a.run(2);                  // the new minions start (and listen to their damage)
    int over = 0;
    battle->OnBossBattleOver.add([&](BossBattle*, const EmptyEventArgs&) { ++over; });
    // Takes far more than the 340 health left, so the damage event and the death both come from
    // this one call.
    bossHealth().Damage(1000);
    EXPECT_EQ(over, 1);
    EXPECT_TRUE(a.world.log().contains("Boss Battle Over!"));
    // The killing blow counts as damage first: it starts stage 3, whose three minions come
    // too late to be killed with the others (they have not started yet).
    EXPECT_EQ(battle->stage, BossBattle::Stage::Stage_3);
    EXPECT_EQ(battle->LiveMinionCount(), 3);
    // Kills while iterating, so it relies on KillEnemy leaving the list itself unchanged. Dead
    // minions can still be in the list, hence the IsAlive test.
    for (const auto& h : battle->enemySpawnList) {
        if (h->IsAlive()) {
            h->KillEnemy();
        }
    }
    a.run(2);
    battle->DestroyAllEnemies();
    EXPECT_EQ(battle->LiveMinionCount(), 0);
    const std::size_t afterDeath = battle->enemySpawnList.size();
    // Ten seconds outlast the last one-shot minion, due at 6.5 s. Anything that appeared in the
    // ten seconds after that could only come from a repeating timer.
    a.runSeconds(10);
    const std::size_t later = battle->enemySpawnList.size();
    // The pending one-shot minions still come; then nothing more: the repeating timers stopped.
    EXPECT_GT(later, afterDeath);
    a.runSeconds(10);
    EXPECT_EQ(battle->enemySpawnList.size(), later);
}

TEST_F(BossBattleTest, NoSpawnPositionsSpawnNothingAndSayItOnce) {
    // The list was filled when the battle started up in SetUp, so emptying it now has the same
    // effect as a battle without position children. Entering asks for two minions and the call
    // below for a third, yet the message may appear only once.
    battle->spawnPositionList.clear();
    enter();
    battle->SpawnEnemy();
    EXPECT_TRUE(battle->enemySpawnList.empty());
    EXPECT_EQ(
        a.world.log().count("BossBattle 'Battle': no spawnPositions children; no minions spawn"),
        1);
}

TEST_F(BossBattleTest, ABattleThatIsGoneNoLongerHearsTheBoss) {
    enter();
    const auto listening = bossHealth().OnDead.subscriberCount();
    a.world.destroyNow(battle->object());
    EXPECT_EQ(bossHealth().OnDead.subscriberCount(), listening - 1);
    // Kills the boss after the battle is destroyed: a subscription left behind would call into a
    // dead object here.
    bossHealth().Damage(1000);
}

// A wave room with a door and two waves of placed enemies.
class WaveRoomTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
    KrovPlayer& player = a.player({-500, 0, 0});
    BattleSystem_Done* room = nullptr;
    Animator* doorAnimator = nullptr;
    std::vector<KrovEnemy*> first, second;

    void SetUp() override {
        SceneObject& door = a.world.createObject("Door");
        door.setActive(false);
        doorAnimator = &door.addComponent<Animator>();
        door.addComponent<DoorAnims>();
        door.setActive(true);
        SceneObject& zone = a.world.createObject("Zone");
        zone.addComponent<CircleCollider2D>().isTrigger = true;
        auto& capture = zone.addComponent<CaptureOnTriggerEnter2D>();
        // Places an enemy at y = 80, away from the trigger circle at the origin. Its spawn
        // component keeps it switched off until its wave is due.
        auto placed = [&](float x) {
            return &a.enemy({x, 80, 0}, [](SceneObject& o) {
                o.addComponent<EnemyDamaged>();
                spawnable(o);
            });
        };
        first = {placed(-20), placed(20)};
        second = {placed(0)};
        SceneObject& o = a.world.createObject("Room");
        o.setActive(false);
        room = &o.addComponent<BattleSystem_Done>();
        room->startBattleTrigger = &capture;
        room->doorAnims = door.getComponent<DoorAnims>();
        Wave w1, w2;
        for (KrovEnemy* e : first) {
            w1.enemySpawnArray.emplace_back(e->getComponent<EnemySpawn>());
        }
        w1.time = 0.5f;
        w2.enemySpawnArray.emplace_back(second[0]->getComponent<EnemySpawn>());
        w2.time = 5;
        // The third wave has no enemies, so the room also has to cope with an empty one.
        room->waveArray = {w1, w2, Wave{}};
        o.setActive(true);
        // Opens the door beforehand, so that the tests can see it close when the battle begins.
        doorAnimator->setBool("Open", true);
        a.run(2);
    }
    void kill(KrovEnemy* e) { e->Damage(&player, 1000); }
};

TEST_F(WaveRoomTest, TheRoomClosesIsClearedOpensGreenLaterAndEndsAgainWithALateWave) {
    int ended = 0;
    room->OnBattleEnded.add([&](BattleSystem_Done*, const EmptyEventArgs&) { ++ended; });
    player.transform().setPosition({0, 0, 0});
    a.run(2);
    EXPECT_EQ(room->state, BattleSystem_Done::State::Active);
    EXPECT_FALSE(doorAnimator->getBool("Open"));
    a.runSeconds(0.6f);
    ASSERT_EQ(room->enemySpawnList.size(), 2u);
    // Lets the freshly spawned enemies start, so that they are listening when the damage arrives.
    a.run(2);
    for (KrovEnemy* e : first) {
        kill(e);
    }
    // The battle counts as ended although the second wave is still to come: a wave that is not yet
    // due does not hold it open.
    EXPECT_EQ(ended, 1);
    // The door opens 1.5 s after the end of the battle, so it is still shut at 1.4 s and open at
    // 1.6 s.
    a.runSeconds(1.4f);
    EXPECT_FALSE(doorAnimator->getBool("Open"));
    a.runSeconds(0.2f);
    EXPECT_TRUE(doorAnimator->getBool("Open"));
    EXPECT_EQ(room->state, BattleSystem_Done::State::Active);  // and stays so
    // The waits since the start now add up to 0.6 + 1.4 + 0.2 + 3.5 = 5.7 s, past the second
    // wave's time of 5.
    a.runSeconds(3.5f);                                        // the second wave spawns after all
    // Two dead enemies and one new one: the list keeps those that were killed, so its size is the
    // number spawned so far.
    ASSERT_EQ(room->enemySpawnList.size(), 3u);
    a.run(2);
    kill(second[0]);
    EXPECT_EQ(ended, 2);
}

TEST_F(WaveRoomTest, ARoomGoneBeforeItsDoorOpensOpensNothing) {
    player.transform().setPosition({0, 0, 0});
    a.runSeconds(0.7f);
    a.run(2);
    for (KrovEnemy* e : first) {
        kill(e);
    }
    // The battle has just ended and the door's 1.5 s delay is running. Destroying the room must
    // cancel the opening, so the door is still shut 2 s later.
    a.world.destroyNow(room->object());
    a.runSeconds(2);
    EXPECT_FALSE(doorAnimator->getBool("Open"));
}

}  // namespace
}  // namespace altar
