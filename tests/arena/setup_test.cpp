/*
 * Checks the objects around the fights: explosive barrels, shield fields with their transformers,
 * the opening panels, pausing, the debug spawn and the intro dialogue. Several tests keep an
 * object inactive until its children and links are complete, so that its component wakes with
 * everything in place. The time scale plays a part in many of them: the opening panel and Escape
 * set it to 0, and fades and blasts must cope with that.
 */
#include <gtest/gtest.h>

#include "arena/battle/enemy_spawn.h"
#include "arena/setup/dialogue_manager.h"
#include "arena/setup/explosive.h"
#include "arena/setup/game_handler_setup.h"
#include "arena/setup/shield_field.h"
#include "arena/setup/shield_field_transformer.h"
#include "arena/ui/ui_black.h"
#include "arena/ui/ui_controls.h"
#include "arena_world.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {
namespace {

TEST(ExplosiveTest, BlinksWhenThePingPongOfFramesReachesTenOverTheFrequency) {
    // A frequency of 3 gives L = 3: at time scale 1, frames 3, 9, 15 ...
    std::vector<long> swaps;
    // The value climbs from 0 to L and back, a cycle of 2L frames, so with L = 3 it peaks at 3 and
    // then six frames later each time.
    for (long frame = 1; frame <= 16; ++frame) {
        if (Explosive::BlinksAt(frame, 1, 3)) {
            swaps.push_back(frame);
        }
    }
    EXPECT_EQ(swaps, (std::vector<long>{3, 9, 15}));
    EXPECT_TRUE(Explosive::BlinksAt(10, 1, 1));  // L = 10
    for (int frequency : {0, -2, 11, 50}) {      // no blinking: L would be 0 or undefined
        for (long frame = 1; frame <= 40; ++frame) {
            EXPECT_FALSE(Explosive::BlinksAt(frame, 1, frequency)) << frequency << " " << frame;
        }
    }
    EXPECT_FALSE(Explosive::BlinksAt(3, 0, 3));  // paused: the count stands at 0
}

class ExplosiveWorldTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
    RigidBody* crate = nullptr;
    Explosive* barrel = nullptr;

    // The crate lies one unit to the right of the barrel and feels no gravity, so a velocity to
    // the right comes from the blast.
    void SetUp() override {
        SceneObject& c = a.world.createObject("Crate");
        c.transform().setPosition({1, 0, 0});
        crate = &c.addComponent<RigidBody>();
        crate->useGravity = false;
        c.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        SceneObject& b = a.world.createObject("Barrel");
        b.addComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        barrel = &b.addComponent<Explosive>();
        a.run(2);
    }
};

TEST_F(ExplosiveWorldTest, TheCountdownEndsInABlastThatPushesNearBodiesAndRemovesTheProp) {
    barrel->WaitAndExplode();
    a.runSeconds(4.9f);
    EXPECT_EQ(a.count("Barrel"), 1);
    // 4.9 + 0.2 s passes the end of the five-second countdown. The two further frames give physics
    // time to turn the push into velocity.
    a.runSeconds(0.2f);
    EXPECT_EQ(a.count("Barrel"), 0);
    a.run(2);
    EXPECT_GT(crate->velocity().x, 0);
}

TEST_F(ExplosiveWorldTest, ABlastWhileTimeStandsStillUsesThePowerAsItIs) {
    // Time stands still just for the blast. A power divided by the time scale would come out
    // infinite; the scale is restored so that the crate can move.
    a.world.setTimeScale(0);
    barrel->Detonate();
    a.world.setTimeScale(1);
    a.run(3);
    const Vec3 v = crate->velocity();
    EXPECT_FALSE(std::isnan(v.x) || std::isinf(v.x));
    EXPECT_GT(v.x, 0);
}

TEST(ShieldFieldTest, TheFieldGoesOnlyWithItsLastTransformerAndDeadOnesIgnoreShots) {
    testing::ArenaWorld a;
    KrovPlayer& player = a.player({-100, 0, 0});
    SceneObject& t1 = a.world.createObject("T1");
    auto& one = t1.addComponent<ShieldFieldTransformer>();
    SceneObject& t2 = a.world.createObject("T2");
    auto& two = t2.addComponent<ShieldFieldTransformer>();
    SceneObject& line1 = a.world.createObject("Line1");
    SceneObject& field = a.world.createObject("Field");
    // Inactive until both links are set, so the field wakes knowing both transformers.
    field.setActive(false);
    auto& shield = field.addComponent<ShieldField>();
    ShieldFieldTransformerLink l1, l2;
    l1.shieldFieldTransformer = &one;
    l1.shieldFieldTransformerPowerLines.powerLineArray = {&line1};
    l2.shieldFieldTransformer = &two;
    shield.shieldFieldTransformerLinkArray = {l1, l2};
    field.setActive(true);
    a.run(2);
    one.Damage(&player, 1.25f);  // 12.5 → 12
    EXPECT_EQ(one.healthSystem->GetHealth(), 28);
    // Each transformer starts at 40: 40 − 12 is 28, and three hits of 10 take it to 0, not −2. The
    // second one needs exactly four.
    for (int i = 0; i < 3; ++i) {
        one.Damage(&player, 1);
    }
    EXPECT_FALSE(one.IsAlive());
    one.Damage(&player, 1);
    EXPECT_EQ(one.healthSystem->GetHealth(), 0);
    a.run(1);
    // The first death takes its own power line along but leaves the field, which still has a
    // living transformer.
    EXPECT_EQ(a.count("Line1"), 0);
    EXPECT_EQ(a.count("Field"), 1);
    for (int i = 0; i < 4; ++i) {
        two.Damage(&player, 1);
    }
    a.run(1);
    EXPECT_EQ(a.count("Field"), 0);
    EXPECT_EQ(a.count("T1"), 1);  // destroyed transformers stay in the scene
}

TEST(ArenaPanelsTest, TheArenaOpensPausedOnItsControlsUnderAnOpaqueCover) {
    testing::ArenaWorld a;
    SceneObject& canvas = a.world.createObject("Canvas");
    SceneObject& black = a.world.createObject("Black", &canvas.transform());
    black.setActive(false);
    a.world.createObject("blackImage", &black.transform()).addComponent<Image>();
    auto& cover = black.addComponent<UI_Black>();
    black.setActive(true);
    SceneObject& controls = a.world.createObject("Controls", &canvas.transform());
    controls.setActive(false);
    Button& button =
        a.world.createObject("continueBtn", &controls.transform()).addComponent<Button>();
    controls.addComponent<UI_Controls>();
    controls.setActive(true);
    a.run(3);
    EXPECT_EQ(a.world.time().timeScale, 0);
    const float held = cover.color.a;  // the first frame ran before the pause
    EXPECT_GE(held, 0.95f);
    // The cover fades in game time, so thirty frames at scale 0 must not change it by the smallest
    // amount.
    a.run(30);
    EXPECT_EQ(cover.color.a, held);  // no fade while paused
    button.invoke();
    EXPECT_EQ(a.world.time().timeScale, 1);
    EXPECT_FALSE(controls.activeSelf());
    a.runSeconds(0.6f);
    EXPECT_FALSE(black.activeSelf());
}

TEST(ArenaSetupTest, LeavingThePausedArenaLetsTimeRunAgain) {
    testing::ArenaWorld a;
    SceneObject& handler = a.world.createObject("GameHandler");
    handler.addComponent<GameHandler_Setup>();
    a.run(1);
    a.script.press(Key::Escape);
    a.run(1);
    EXPECT_EQ(a.world.time().timeScale, 0);
    // The pause is a setting of the world and not of the handler, so destroying the handler has to
    // undo it or what follows would stand still.
    a.world.destroyNow(handler);
    EXPECT_EQ(a.world.time().timeScale, 1);
}

TEST(ArenaSetupTest, TheDebugArcherComesFortyUnitsFromThePlayerInPlayAndAimingAtIt) {
    testing::ArenaWorld a;
    World templates;
    templates.log().setConsole(false);
    templates.beginBuild();
    SceneObject& root = templates.createObject("Archer");
    root.addComponent<EnemySpawn>();
    root.addComponent<EnemyMain>();
    root.addComponent<KrovEnemy>();
    root.addComponent<EnemyStats>();
    root.addComponent<EnemyTargeting>();
    Template archer;
    archer.setResourcePath("Arena/Archer");
    archer.setRoot(&root);
    // The assets hold a plain pointer, so the template and its world have to live until the spawn
    // is done.
    a.assets->pfEnemyArcher = &archer;
    KrovPlayer& player = a.player({10, 10, 0});
    SceneObject& handler = a.world.createObject("GameHandler");
    auto& setup = handler.addComponent<GameHandler_Setup>();
    setup.player = &player;
    a.run(1);
    setup.SpawnEnemy();
    ASSERT_EQ(KrovEnemy::enemyList.size(), 1u);
    KrovEnemy* enemy = KrovEnemy::enemyList[0].get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->object().activeInHierarchy());
    // The distance is compared instead of a position, as the test does not fix the direction. At
    // 40 units the player is well within the 150 at which enemies take a target.
    EXPECT_NEAR(distance(enemy->GetPosition(), player.GetPosition()), 40, 1e-3);
    a.runSeconds(1.6f);
    EXPECT_EQ(enemy->getComponent<EnemyTargeting>()->GetActiveTarget(),
              static_cast<IEnemyTargetable*>(&player));
}

TEST(DialogueTest, TheIntroTypesACharacterAFramePlaysOncePerRunAndTypingEndsWithIt) {
    testing::ArenaWorld a;
    // Static, so it outlives the worlds of earlier tests and has to be set here.
    DialogueManager::doIntroDialogue = true;
    auto make = [&] {
        SceneObject& o = a.world.createObject("Dialogue");
        o.setActive(false);
        Text& text = a.world.createObject("Text", &o.transform()).addComponent<Text>();
        auto& d = o.addComponent<DialogueManager>();
        d.dialogueText = &text;
        d.gameStartConversation = {"Hi", "Go"};
        o.setActive(true);
        return std::pair<DialogueManager*, Text*>{&d, &text};
    };
    auto [d, text] = make();
    a.run(1);  // start, then the first character
    EXPECT_EQ(text->text, "H");
    a.run(1);
    EXPECT_EQ(text->text, "Hi");
    d->DisplayNextDialogue();
    // Two frames type the two characters of the second sentence from its start.
    a.run(2);
    EXPECT_EQ(text->text, "Go");
    a.world.destroyNow(d->object());
    // The text is gone with its parent; typing that went on would write into a destroyed object.
    a.run(2);
    auto [again, text2] = make();
    a.run(3);
    EXPECT_EQ(text2->text, "");  // the intro played already in this run
    EXPECT_FALSE(DialogueManager::doIntroDialogue);
    (void)again;
}

}  // namespace
}  // namespace altar
