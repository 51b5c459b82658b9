/*
 * Checks the player's equipment, inventory, potions and gold on a single Player built anew for
 * each test. The fixture counts the three change events, so tests can tell calls that announce a
 * change from those that only set a field. Frames are run only where the start step matters; the
 * other tests call the player straight after creation.
 */
#include "shop/player.h"

#include <gtest/gtest.h>

#include "shop/shop_world.h"

namespace altar {
namespace {

class PlayerTest : public ::testing::Test {
  protected:
    // Members are built in this order, and object and player need w, so it has to stay first.
    testing::ShopWorld w;
    SceneObject& object = w.at("Player", {1, 2, 0});
    Player& player = object.addComponent<Player>();
    int equipChanges = 0;
    int potionChanges = 0;
    int goldChanges = 0;

    // The listeners are attached before any frame runs, so announcements made when the player
    // starts are counted as well.
    void SetUp() override {
        player.OnEquipChanged.add([this](Player*, const EmptyEventArgs&) { ++equipChanges; });
        player.OnHealthPotionAmountChanged.add(
            [this](Player*, const EmptyEventArgs&) { ++potionChanges; });
        player.OnGoldAmountChanged.add([this](Player*, const EmptyEventArgs&) { ++goldChanges; });
    }
};

TEST_F(PlayerTest, CreationMakesTheInstanceAndATenSlotInventoryWhoseUseLogs) {
    EXPECT_EQ(Player::Instance.get(), &player);
    EXPECT_EQ(player.GetHealthPotionAmount(), 1);
    ASSERT_EQ(player.GetInventory().GetInventorySlotArray().size(), 10u);
    EXPECT_EQ(player.GetInventory().GetInventorySlotArray()[9].index, 9);
    auto item = std::make_shared<Item>();
    item->itemType = ItemType::HealthPotion;
    player.GetInventory().UseItem(item);
    EXPECT_TRUE(w.g.world.log().contains("Use Item: HealthPotion"));
    EXPECT_EQ(player.GetPosition(), Vec3(1, 2, 0));
    // Instance is a handle, so destroying the player's object empties it and the next test begins
    // without a leftover player.
    w.g.world.destroyNow(object);
    EXPECT_FALSE(Player::Instance);
}

TEST_F(PlayerTest, StartPutsOnNothingAnnouncingEachPiece) {
    player.helmet = true;
    player.chest = 2;
    player.skin = 3;
    w.g.run(1);
    // Starting puts on three "none" pieces and each raises the event, even where the field already
    // held its empty value.
    EXPECT_EQ(equipChanges, 3);
    EXPECT_EQ(player.chest, 0);
    EXPECT_EQ(player.skin, 0);
    EXPECT_TRUE(player.helmet);  // no helmet kind among the three
}

TEST_F(PlayerTest, SetEquipmentSetsTheNamedFieldAndAlwaysAnnounces) {
    struct Case {
        ItemType type;
        bool helmet;
        std::int32_t chest, skin;
    };
    const Case cases[] = {
        {ItemType::Armor_1, false, 1, 0},    {ItemType::Armor_2, false, 2, 0},
        {ItemType::ArmorNone, false, 0, 0},  {ItemType::Helmet, true, 0, 0},
        {ItemType::HelmetNone, false, 0, 0}, {ItemType::Skin_1, false, 0, 1},
        {ItemType::Skin_4, false, 0, 4},     {ItemType::SkinNone, false, 0, 0},
        {ItemType::Sword_2, false, 0, 0},    {ItemType::HealthPotion, false, 0, 0},
    };
    // All rows act on one player, so state carries over: HelmetNone has to follow Helmet because
    // later rows expect no helmet. The event count rises by one for each row, including kinds that
    // set nothing.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(itemTypeName(c.type));
        player.sword = 7;
        player.SetEquipment(c.type);
        EXPECT_EQ(player.helmet, c.helmet);
        EXPECT_EQ(player.chest, c.chest);
        EXPECT_EQ(player.skin, c.skin);
        EXPECT_EQ(player.sword, 7);  // no kind sets the sword
        EXPECT_EQ(equipChanges, ++expected);
    }
    auto entry = std::make_shared<Item>();
    entry->itemType = ItemType::Armor_2;
    player.SetEquipment(entry);
    EXPECT_EQ(player.chest, 2);
}

TEST_F(PlayerTest, TheButtonsEquipSilentlyAndPunchChangesNothing) {
    player.EquipWeapon_Sword2();
    EXPECT_EQ(player.sword, 1);
    // Punch has no value of its own in sword, so the 1 set by the previous call stays.
    player.EquipWeapon_Punch();
    EXPECT_EQ(player.sword, 1);
    player.EquipWeapon_Sword();
    player.EquipArmor_2();
    player.EquipHelmet();
    player.EquipSkin_3();
    EXPECT_EQ(player.sword, 0);
    EXPECT_EQ(player.chest, 2);
    EXPECT_TRUE(player.helmet);
    EXPECT_EQ(player.skin, 3);
    EXPECT_EQ(equipChanges, 0);
}

TEST_F(PlayerTest, PotionsAndGoldAreLocal) {
    player.TryConsumeHealthPotion();
    player.TryConsumeHealthPotion();  // none left: nothing happens
    EXPECT_EQ(player.GetHealthPotionAmount(), 0);
    EXPECT_EQ(potionChanges, 1);
    player.AddGoldAmount(25);
    // 25 plus the largest 32-bit value would overflow; the amount stops at the maximum and the
    // change is still announced.
    player.AddGoldAmount(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(player.GetGoldAmount(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(goldChanges, 2);
}

}  // namespace
}  // namespace altar
