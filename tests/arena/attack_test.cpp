/*
 * Plays enemy attacks frame by frame in an ArenaWorld and checks their timing, geometry and
 * damage. The builder functions add attack parts while ArenaWorld::enemy still holds the object
 * inactive, so children and components are complete when it is switched on. Cone tests drive
 * AimingShoot by hand, while turret and charger tests let time pass and watch the logic's state.
 * The star tests also need a template in the asset table, which their fixture sets before anything
 * is thrown. Expected times rest on a step of 0.02 s, so 50 frames make one second.
 */
#include <gtest/gtest.h>

#include "arena/attack/aiming_shoot.h"
#include "arena/attack/enemy_charger_logic.h"
#include "arena/attack/enemy_shuriken.h"
#include "arena/attack/enemy_turret_aim_shoot_anims.h"
#include "arena/attack/enemy_turret_logic.h"
#include "arena_world.h"
#include "platform/content/template.h"
#include "platform/render/sprite_renderer.h"

namespace altar {
namespace {

// The cone's children: "Aim" with the two lines, each with its sprite.
void addCone(SceneObject& o) {
    World& w = o.world();
    SceneObject& aim = w.createObject("Aim", &o.transform());
    for (const char* side : {"Left", "Right"}) {
        SceneObject& line = w.createObject(side, &aim.transform());
        w.createObject("Sprite", &line.transform()).addComponent<SpriteRenderer>();
    }
    o.addComponent<AimingShoot>();
}

// Builds on addCone and adds a gun whose end point lies 3 units along the gun's local x axis. The
// logic goes on last, after the cone and the shooting animations.
void addTurret(SceneObject& o) {
    World& w = o.world();
    addCone(o);
    SceneObject& gun = w.createObject("TurretAim", &o.transform());
    w.createObject("GunEndPointTransform", &gun.transform())
        .transform()
        .setLocalPosition({3, 0, 0});
    o.addComponent<EnemyTurretAimShootAnims>();
    o.addComponent<EnemyTurretLogic>();
}

class AttackTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
};

TEST_F(AttackTest, TheConeClosesInTwoSecondsFadingInAndTurnsRedInItsLastDegrees) {
    KrovEnemy& enemy = a.enemy({0, 0, 0}, addCone);
    a.run(1);
    auto& cone = *enemy.getComponent<AimingShoot>();
    int shots = 0;
    // The angle runs from 20 to 0 in two seconds, which is 10 degrees a second or 0.2 a frame.
    cone.StartAimingAtTarget({100, 0, 0}, 20, 0, 10, [&] { ++shots; });
    EXPECT_FLOAT_EQ(cone.aimColor.a, 0);
    for (int frame = 0; frame < 50; ++frame) {  // 1 s: half closed
        a.run(1);
        cone.UpdateAimShootAtTarget({100, 0, 0});
    }
    EXPECT_NEAR(cone.aimAngle, 10, 1e-3);
    // Alpha is the closed share of the angle times 1.1, so half closed gives 0.5 × 1.1 = 0.55.
    EXPECT_NEAR(cone.aimColor.a, 0.55f, 1e-3);
    EXPECT_FALSE(cone.IsInsideDodgeAngle());
    EXPECT_NEAR(cone.aimColor.g, AimingShoot::kYellow.g, 1e-6);
    for (int frame = 0; frame < 30; ++frame) {  // 1.6 s: 4 degrees left
        a.run(1);
        cone.UpdateAimShootAtTarget({100, 0, 0});
    }
    EXPECT_TRUE(cone.IsInsideDodgeAngle());
    EXPECT_EQ(cone.aimColor.g, 0);  // red
    EXPECT_EQ(shots, 0);
    // These 20 frames bring the total to 100, which uses up the last 4 degrees. The callback must
    // run once, and the lines are hidden after the shot.
    for (int frame = 0; frame < 20; ++frame) {
        a.run(1);
        cone.UpdateAimShootAtTarget({100, 0, 0});
    }
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(enemy.object().find("Aim")->activeSelf());
}

TEST_F(AttackTest, AConeThatStartsClosedShowsAtFullStrengthInsteadOfDividingByZero) {
    KrovEnemy& enemy = a.enemy({0, 0, 0}, addCone);
    a.run(1);
    auto& cone = *enemy.getComponent<AimingShoot>();
    int shots = 0;
    // Start and end angle are both 0, so the closed share would be 0 / 0. It has to count as fully
    // closed: alpha is 1.1 and the shot goes off on the first update.
    cone.StartAimingAtTarget({100, 0, 0}, 0, 0, 10, [&] { ++shots; });
    a.run(1);
    cone.UpdateAimShootAtTarget({100, 0, 0});
    EXPECT_FLOAT_EQ(cone.aimColor.a, 1.1f);
    EXPECT_EQ(shots, 1);
}

TEST_F(AttackTest, TheConesLinesStopAtWallsAndReach500Otherwise) {
    a.wall({30, 0, 0}, {4, 200});
    KrovEnemy& enemy = a.enemy({0, 0, 0}, addCone);
    a.run(1);
    auto& cone = *enemy.getComponent<AimingShoot>();
    cone.StartAimingAtTarget({100, 0, 0}, 20, 0, 10, [] {});
    cone.UpdateAimShootAtTarget({100, 0, 0});
    EXPECT_NEAR(cone.lineLength(true), 28 / std::cos(20 * 3.14159265f / 180), 0.05f);
    cone.StartAimingAtTarget({-100, 0, 0}, 20, 0, 10, [] {});
    cone.UpdateAimShootAtTarget({-100, 0, 0});
    EXPECT_FLOAT_EQ(cone.lineLength(false), 500);
}

TEST_F(AttackTest, TheTurretFiresABurstOfElevenAfterItsAimAndADodgeInTheWindowBreaksIt) {
    KrovPlayer& player = a.player({60, 0, 0});
    KrovEnemy& turret = a.enemy({0, 0, 0}, addTurret);
    auto& logic = *turret.getComponent<EnemyTurretLogic>();
    auto* anims = turret.getComponent<EnemyTurretAimShootAnims>();
    int shots = 0;
    anims->OnShoot.add([&](void*, const OnShootEventArgs&) { ++shots; });
    a.run(2);
    EXPECT_EQ(logic.GetHealthSystem()->GetHealthMax(), 500);
    ASSERT_EQ(logic.state, EnemyTurretLogic::State::AimingAtTarget);
    a.runSeconds(1.0f);
    player.Dodged();  // the cone is still wide: the aim holds
    EXPECT_EQ(logic.state, EnemyTurretLogic::State::AimingAtTarget);
    a.runSeconds(0.7f);
    player.Dodged();  // inside the last 4.5 degrees
    EXPECT_EQ(logic.state, EnemyTurretLogic::State::Normal);
    EXPECT_EQ(shots, 0);
    // Two seconds of aiming leave about one second for the shots. The exact count also shows that
    // no second burst has begun by then.
    a.runSeconds(3.0f);  // a fresh two-second aim, then the burst
    EXPECT_EQ(shots, 11);
}

TEST_F(AttackTest, ATurretThatIsGoneNoLongerHearsThePlayersDodges) {
    KrovPlayer& player = a.player({60, 0, 0});
    KrovEnemy& turret = a.enemy({0, 0, 0}, addTurret);
    a.run(2);
    // Counted while the turret is alive, so exactly its one subscription must be missing
    // afterwards.
    const auto listening = player.OnDodged.subscriberCount();
    a.world.destroyNow(turret.object());
    EXPECT_EQ(player.OnDodged.subscriberCount(), listening - 1);
    // Raises the event after the turret is destroyed: a handler left behind would run on a dead
    // object here.
    player.Dodged();
}

TEST_F(AttackTest, TheTurretTakesThirtyAHitWithoutSpreadOrKnockback) {
    KrovPlayer& player = a.player({60, 0, 0});
    KrovEnemy& turret = a.enemy({0, 0, 0}, addTurret);
    a.run(2);
    turret.Damage(&player, 0.6f);   // 18
    turret.Damage(&player, 1.25f);  // 37.5 → 38 (halves to even)
    // Each hit costs 30 times its multiplier, rounded to a whole number, which leaves 444.
    EXPECT_EQ(turret.GetEnemyMain()->GetHealthSystem().GetHealth(), 500 - 18 - 38);
    EXPECT_EQ(turret.GetPosition(), (Vec3{0, 0, 0}));
}

class ChargerTest : public AttackTest {
  protected:
    KrovEnemy& charger(Vec3 at) {
        return a.enemy(at, [](SceneObject& o) {
            o.world().createObject("Aim", &o.transform());
            o.world().createObject("Body", &o.transform()).addComponent<UnitSkeleton>();
            o.addComponent<Character_Base>();
            o.addComponent<EnemyChargerLogic>();
        });
    }
};

TEST_F(ChargerTest, BeyondSeventyOrBehindAWallItWalksInsteadOfCharging) {
    a.player({0, 0, 0});
    KrovEnemy& far = charger({75, 0, 0});
    // Covers x from -32 to -28 and y from -20 to 20, right across the line between the player and
    // the second charger. That one stands only 50 away, so it is the wall and not the distance
    // that keeps it from charging.
    a.wall({-30, 0, 0}, {4, 40});
    KrovEnemy& walled = charger({-50, 0, 0});
    for (int i = 0; i < 10; ++i) {
        a.run(1);
        EXPECT_EQ(far.getComponent<EnemyChargerLogic>()->state, EnemyChargerLogic::State::Normal);
        EXPECT_EQ(walled.getComponent<EnemyChargerLogic>()->state,
                  EnemyChargerLogic::State::Normal);
    }
}

TEST_F(ChargerTest, AChargeThatHitsHurtsKnocksBackBouncesAndTheNextWaitsASecondAndAHalf) {
    KrovPlayer& player = a.player({0, 0, 0});
    KrovEnemy& enemy = charger({40, 0, 0});
    auto& logic = *enemy.getComponent<EnemyChargerLogic>();
    a.run(2);
    ASSERT_EQ(logic.state, EnemyChargerLogic::State::Charging);
    EXPECT_EQ(logic.chargeDir, (Vec3{-1, 0, 0}));
    int frames = 0;
    // Leaves on the very frame the charge ends. The cap of 100 frames turns a charge that never
    // ends into a failed expectation below instead of a hang.
    while (logic.state == EnemyChargerLogic::State::Charging && frames < 100) {
        a.run(1);
        ++frames;
    }
    EXPECT_LT(frames, 30);                        // 40 units at about 200 a second
    EXPECT_EQ(logic.chargeDir, (Vec3{1, 0, 0}));  // bounced
    // Read on the frame of the hit, before any of the delay has counted down, which is why an
    // exact value can be expected.
    EXPECT_FLOAT_EQ(logic.chargeDelay, 1.5f);
    EXPECT_LT(player.GetHealthSystem().GetHealth(), 100);
    EXPECT_LT(player.GetPosition().x, -4.0f);  // knocked back 5 along the charge
    a.runSeconds(1.4f);
    EXPECT_EQ(logic.state, EnemyChargerLogic::State::Normal);
}

TEST_F(ChargerTest, AChargeThatMissesSlowsFromTwoHundredUntilBelowSeventy) {
    a.player({0, 0, 0});
    KrovEnemy& enemy = charger({0, 60, 0});
    auto& logic = *enemy.getComponent<EnemyChargerLogic>();
    a.run(2);
    ASSERT_EQ(logic.state, EnemyChargerLogic::State::Charging);
    KrovPlayer::Instance->transform().setPosition({200, -200, 0});  // out of the way
    // Speed falls as 200 × e^(−t): about 81 after 0.9 s, still above 70, and about 60 after 1.2 s.
    // The limit is crossed at ln(200 / 70) ≈ 1.05 s, between the two checks.
    a.runSeconds(0.9f);
    EXPECT_EQ(logic.state, EnemyChargerLogic::State::Charging);  // e^(−t) × 200 ≥ 70
    a.runSeconds(0.3f);
    EXPECT_EQ(logic.state, EnemyChargerLogic::State::Normal);  // below 70 after ~1.05 s
}

class ShurikenTest : public AttackTest {
  protected:
    // The star's prototype lives in a world of its own, so count() on the arena sees only stars
    // that were really thrown.
    World templates;
    Template star;
    void SetUp() override {
        templates.log().setConsole(false);
        templates.beginBuild();
        SceneObject& root = templates.createObject("Shuriken");
        root.addComponent<Rigidbody2D>();
        auto& shape = root.addComponent<CircleCollider2D>();
        shape.radius = 0.5f;
        shape.isTrigger = true;  // it flies through what it does not stop at
        root.addComponent<EnemyShuriken>();
        templates.createObject("ParticleSystem", &root.transform());
        star.setResourcePath("Arena/Shuriken");
        star.setRoot(&root);
        a.assets->pfEnemyShuriken = &star;
    }
};

TEST_F(ShurikenTest, AStarPassesEnemiesStopsAtAWallAndLeavesItsTrailForASecond) {
    KrovEnemy& thrower = a.enemy({0, 0, 0});
    a.enemy({20, 0, 0});
    a.wall({45, 0, 0}, {4, 40});
    a.run(1);
    EnemyShuriken* s = EnemyShuriken::Create(a.world, &thrower, {5, 0, 0}, {1, 0, 0});
    ASSERT_NE(s, nullptr);
    // At 90 units a second the star goes from x = 5 to 32 here. It reaches the wall's near face,
    // 45 − 2 = 43, about 0.42 s after the throw, within the second wait.
    a.runSeconds(0.3f);  // 27 units: past the enemy at 20
    EXPECT_EQ(a.count("Shuriken"), 1);
    a.runSeconds(0.3f);  // the wall at 43
    EXPECT_EQ(a.count("Shuriken"), 0);
    // The trail begins as a child of the star, and count() looks only at the scene's roots.
    // Finding it here therefore proves that it was detached before the star was destroyed.
    EXPECT_EQ(a.count("ParticleSystem"), 1);
    a.runSeconds(1.1f);
    EXPECT_EQ(a.count("ParticleSystem"), 0);
}

TEST_F(ShurikenTest, AStarThatMeetsThePlayerHurtsItOnce) {
    KrovPlayer& player = a.player({30, 0, 0});
    KrovEnemy& thrower = a.enemy({0, 0, 0});
    a.run(1);
    EnemyShuriken::Create(a.world, &thrower, {5, 0, 0}, {1, 0, 0});
    a.runSeconds(0.5f);
    const int dealt = 100 - player.GetHealthSystem().GetHealth();
    // The bounds are 8 × 0.8 = 6.4 and 8 × 1.2 = 9.6, rounded to 6 and 10. Two hits would cost at
    // least 12, so the upper bound also proves that the star struck once.
    EXPECT_GE(dealt, 6);  // 8 × 0.8..1.2
    EXPECT_LE(dealt, 10);
    EXPECT_EQ(a.count("Shuriken"), 0);
}

}  // namespace
}  // namespace altar
