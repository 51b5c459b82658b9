/*
 * Drives the player with scripted keys and mouse and checks walking, the dodge roll, weapons,
 * pickups and the ammo display. The fixture places one player and runs a frame before each test; a
 * test then sets input or objects, runs frames for the player's components to act on them, and
 * reads the outcome. A key or button put down stays held until the script lets it go.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/player/pickup_health.h"
#include "arena/player/pickup_shotgun.h"
#include "arena/player/weapon.h"
#include "arena/ui/ui_weapon.h"
#include "arena_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {
namespace {

class ShooterPlayerTest : public ::testing::Test {
  protected:
    testing::ArenaWorld a;
    // Members are built in the order they are declared: the world, then the player in it, then the
    // reference to its movement, which needs the component to exist already.
    KrovPlayer& player = a.player({0, 0, 0});
    PlayerMovementHandler& movement = *player.getComponent<PlayerMovementHandler>();

    void SetUp() override { a.run(1); }
};

TEST_F(ShooterPlayerTest, DownAndRightWinOverUpAndLeft) {
    const std::vector<std::pair<std::vector<Key>, Vec3>> cases = {
        {{Key::W}, {0, 1, 0}},
        {{Key::W, Key::S}, {0, -1, 0}},
        {{Key::UpArrow, Key::DownArrow}, {0, -1, 0}},
        {{Key::A, Key::D}, {1, 0, 0}},
        {{Key::LeftArrow, Key::RightArrow}, {1, 0, 0}},
        {{Key::W, Key::D}, Vec3{1, 1, 0}.normalized()},
    };
    for (const auto& [keys, want] : cases) {
        // The keys go down within one frame, so the winner does not depend on which was pressed
        // first.
        for (Key k : keys) {
            a.script.keyDown(k);
        }
        a.run(1);
        EXPECT_NEAR(movement.moveDir.x, want.x, 1e-5f);
        EXPECT_NEAR(movement.moveDir.y, want.y, 1e-5f);
        for (Key k : keys) {
            a.script.keyUp(k);
        }
        // Released keys must leave no movement, or one case would carry over into the next.
        a.run(1);
        EXPECT_EQ(movement.moveDir, Vec3{});
    }
}

TEST_F(ShooterPlayerTest, ARollWithoutEarlierMovementOnlyMakesThePlayerImmuneForAFifthOfASecond) {
    auto& roll = *player.getComponent<PlayerDodgeRoll>();
    int dodged = 0;
    player.OnDodged.add([&](KrovPlayer*, const EmptyEventArgs&) { ++dodged; });
    a.script.press(Key::Space);
    a.run(1);
    EXPECT_EQ(dodged, 1);
    EXPECT_EQ(roll.state, PlayerDodgeRoll::State::Rolling);
    EXPECT_EQ(roll.rollDir, Vec3{});
    player.Damage(nullptr, 1);
    EXPECT_EQ(player.GetHealthSystem().GetHealth(), 100);  // still immune
    a.runSeconds(0.4f);
    EXPECT_EQ(roll.state, PlayerDodgeRoll::State::Normal);  // 250 falls below 50 in ~0.32 s
    EXPECT_TRUE(movement.enabled());
    // The roll is over, so the same hit counts now. Without an attacker and with a zero direction
    // the player must not have moved at all.
    player.Damage(nullptr, 1);
    EXPECT_LT(player.GetHealthSystem().GetHealth(), 100);
    EXPECT_EQ(player.GetPosition(), (Vec3{0, 0, 0}));
}

TEST_F(ShooterPlayerTest, ARollCarriesThePlayerTheWayItLastWalked) {
    a.script.keyDown(Key::D);
    a.run(3);
    a.script.keyUp(Key::D);
    // Standing still for a frame first shows that the roll uses the remembered direction and not
    // the current input.
    a.run(1);
    const float before = player.GetPosition().x;
    a.script.press(Key::Space);
    a.runSeconds(0.5f);
    // Frames move the player in steps, 5 units at full speed, so the sum comes near the integral
    // without matching it.
    const float rolled = player.GetPosition().x - before;
    // 250 × e^(−5t) integrated until it falls below 50: (250 − 50) ÷ 5 = 40 units.
    EXPECT_NEAR(rolled, 40, 6);
}

TEST_F(ShooterPlayerTest, ThePistolFiresOncePerPressTheRifleWhileHeldThenReloads) {
    a.script.moveMouse({50, 0});
    Weapon* rifle = player.GetWeapon();
    ASSERT_EQ(rifle->GetWeaponType(), WeaponType::Rifle);
    a.script.mouseDown(0);
    a.runSeconds(1.0f);
    // 0.09 s apart, on frames of 0.02 s: a shot every fifth frame, ten in the second.
    EXPECT_EQ(rifle->GetAmmo(), 25 - 10);
    // 25 shots 0.1 s apart need about 2.5 s, so three seconds of holding empty the rifle. The
    // second with the button up gives the reload time and keeps further shots out of the count.
    a.runSeconds(2.0f);
    a.script.mouseUp(0);
    a.runSeconds(1.0f);
    EXPECT_EQ(rifle->GetAmmo(), 25);  // emptied, then reloaded
    a.script.press(Key::Digit1);
    a.run(2);
    Weapon* pistol = player.GetWeapon();
    ASSERT_EQ(pistol->GetWeaponType(), WeaponType::Pistol);
    a.script.mouseDown(0);
    a.runSeconds(1.0f);
    a.script.mouseUp(0);
    a.run(1);
    EXPECT_EQ(pistol->GetAmmo(), 11);
}

TEST_F(ShooterPlayerTest, KeysTwoAndThreeStayLockedUntilTheirPickups) {
    a.script.press(Key::Digit2);
    a.run(2);
    EXPECT_EQ(player.GetWeapon()->GetWeaponType(), WeaponType::Rifle);
    // The player starts with the rifle in hand, so a refused key 3 shows only after changing to
    // the pistol.
    a.script.press(Key::Digit1);
    a.run(2);
    a.script.press(Key::Digit3);
    a.run(2);
    EXPECT_EQ(player.GetWeapon()->GetWeaponType(), WeaponType::Pistol);  // rifle still locked
    std::vector<WeaponType> picked;
    player.OnPickedUpWeapon.add(
        [&](KrovPlayer*, const OnPickedUpWeaponEventArgs& e) { picked.push_back(e.weaponType); });
    SceneObject& pickup = a.world.createObject("Shotgun");
    pickup.transform().setPosition({0, 0, 0});
    pickup.addComponent<PickupShotgun>();
    pickup.addComponent<CircleCollider2D>().isTrigger = true;
    a.run(2);
    // One entry: two frames of overlap must not report the pickup twice.
    EXPECT_EQ(picked, std::vector<WeaponType>{WeaponType::Shotgun});
    EXPECT_EQ(player.GetWeapon()->GetWeaponType(), WeaponType::Shotgun);
    EXPECT_EQ(a.count("Shotgun"), 0);
    a.script.press(Key::Digit1);
    a.run(2);
    a.script.press(Key::Digit2);
    a.run(2);
    EXPECT_EQ(player.GetWeapon()->GetWeaponType(), WeaponType::Shotgun);
}

TEST_F(ShooterPlayerTest, AHealthPickupHealsFullyAndIsGone) {
    // Goes past the player's own Damage, so the loss is exactly 60.
    player.GetHealthSystem().Damage(60);
    SceneObject& pickup = a.world.createObject("Health");
    pickup.addComponent<PickupHealth>();
    pickup.addComponent<CircleCollider2D>().isTrigger = true;
    a.run(2);
    EXPECT_EQ(player.GetHealthSystem().GetHealth(), 100);
    EXPECT_EQ(a.count("Health"), 0);
}

TEST_F(ShooterPlayerTest, ThePointerOnThePlayerAimsWithoutNumbersThatAreNotNumbers) {
    // A direction of length zero turns into NaN when it is normalised by division.
    a.script.moveMouse({0, 0});
    a.run(2);
    auto* aim = player.object().getComponentInChildren<CharacterAim_Base>(true);
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(std::isnan(aim->aimTarget().x) || std::isnan(aim->aimTarget().y));
}

TEST_F(ShooterPlayerTest, TheWeaponDisplayShowsAmmoRedWhenEmptyAndListensOnlyToTheHeldWeapon) {
    SceneObject& ui = a.world.createObject("UI_Weapon");
    // Kept inactive until its children and component are in place, so the display starts with them
    // there.
    ui.setActive(false);
    a.world.createObject("weaponImage", &ui.transform()).addComponent<Image>();
    Text& text = a.world.createObject("ammoText", &ui.transform()).addComponent<Text>();
    auto& display = ui.addComponent<UI_Weapon>();
    ui.setActive(true);
    Weapon& pistol = *player.weaponPistol;
    display.SetWeapon(&pistol);
    EXPECT_EQ(text.text, "12/12");
    EXPECT_EQ(text.color, Color::white());
    while (pistol.TrySpendAmmo()) {
    }
    EXPECT_EQ(text.text, "0/12");
    EXPECT_EQ(text.color, (Color{1, 0, 0, 1}));
    display.SetWeapon(player.weaponRifle.get());
    EXPECT_EQ(text.text, "25/25");
    // A subscription left on the pistol would overwrite the rifle's numbers here.
    pistol.Reload();
    EXPECT_EQ(text.text, "25/25");  // the pistol is no longer shown
    EXPECT_EQ(pistol.OnAmmoChanged.subscriberCount(), 0u);
}

}  // namespace
}  // namespace altar
