/*
 * Checks the inventory through its public calls: adding, removing and replacing entries, the
 * change events, amounts at the integer limit, slot lookups, and the default values and lookup
 * tables of items and level assets. The fixture tests share a setup in which the events only bump
 * two counters, so a test makes its calls and then reads the list and the counters. The framework
 * builds a new fixture for each test, so exact counts can be expected. The tests at the end build
 * their own objects instead.
 */
#include "inventory/inventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "inventory/item.h"
#include "level/data/level_node_so.h"
#include "platform/log/log.h"

namespace altar {
namespace {

// The assets are declared before the inventory, so they are destroyed after it and outlive the
// entries that point at them.
class InventoryTest : public ::testing::Test {
  protected:
    ItemObjectSO apple, sword;
    Inventory inventory;
    int listChanged = 0;
    int slotChanged = 0;

    void SetUp() override {
        apple.setResourcePath("ItemSO/Apple");
        sword.setResourcePath("ItemSO/Sword");
        // Only the sword's flag is set; the apple relies on the default of true, which
        // CreationDefaults checks below.
        sword.stackable = false;
        inventory.OnItemListChanged.add(
            [this](Inventory*, const EmptyEventArgs&) { ++listChanged; });
        inventory.OnItemSlotChanged.add(
            [this](Inventory*, const Inventory::ItemPtr&) { ++slotChanged; });
    }
};

TEST_F(InventoryTest, StackableKindsMergeAndOthersDoNot) {
    inventory.AddItem(&apple, 1);
    inventory.AddItem(&apple, 1);
    ASSERT_EQ(inventory.itemList.size(), 1u);
    EXPECT_EQ(inventory.itemList[0]->amount, 2);
    // Two adds give one slot event but two list events, so the counters cannot stand in for each
    // other.
    EXPECT_EQ(slotChanged, 1);
    EXPECT_EQ(listChanged, 2);

    inventory.AddItem(&sword, 1);
    inventory.AddItem(&sword, 1);
    // A fatal check, because the next lines index entries 1 and 2 and would read past the end of a
    // shorter list.
    ASSERT_EQ(inventory.itemList.size(), 3u);
    EXPECT_EQ(inventory.itemList[1]->amount, 1);
    EXPECT_EQ(inventory.itemList[2]->amount, 1);
    // New entries carry only the asset and the amount.
    EXPECT_EQ(inventory.itemList[1]->itemType, ItemType::None);
    EXPECT_EQ(inventory.itemList[1]->ItemID, 0);
}

TEST_F(InventoryTest, RemovingAStackableUnitKeepsTheEntryAtZero) {
    inventory.AddItem(&apple, 1);
    // Cleared so that the checks below count events from removals only, not the one from the add.
    listChanged = 0;
    EXPECT_TRUE(inventory.RemoveItem(&apple));
    EXPECT_EQ(inventory.itemList.size(), 1u);
    EXPECT_EQ(inventory.itemList[0]->amount, 0);
    // The amount went from 1 to 0 above; a further removal fails and must not take it to -1.
    EXPECT_FALSE(inventory.RemoveItem(&apple));
    EXPECT_EQ(inventory.itemList[0]->amount, 0);
    EXPECT_EQ(listChanged, 0);
    // A stackable kind with no entry reports success and asks for a redraw.
    ItemObjectSO pear;
    EXPECT_TRUE(inventory.RemoveItem(&pear));
    EXPECT_EQ(listChanged, 1);
}

TEST_F(InventoryTest, RemovingANonStackableKindTakesTheFirstEntryOnly) {
    inventory.AddItem(&sword, 1);
    inventory.AddItem(&sword, 5);
    EXPECT_TRUE(inventory.RemoveItem(&sword));
    ASSERT_EQ(inventory.itemList.size(), 1u);
    // The 5 left over shows that the earlier entry, with amount 1, was taken. It also shows that
    // adding five of a non-stackable kind makes one entry of 5, not five entries.
    EXPECT_EQ(inventory.itemList[0]->amount, 5);
}

TEST_F(InventoryTest, EntriesAreRemovedByIdentity) {
    inventory.AddItem(&sword, 1);
    inventory.AddItem(&sword, 1);
    // Both entries have the same asset and amount, so only the pointer tells them apart. This copy
    // keeps the removed entry alive for the comparison.
    const auto second = inventory.itemList[1];
    inventory.RemoveItem(second);
    ASSERT_EQ(inventory.itemList.size(), 1u);
    EXPECT_NE(inventory.itemList[0], second);
}

TEST_F(InventoryTest, ListsAreReplacedByCopiesHoldingTheSameEntries) {
    inventory.AddItem(&apple, 3);
    EXPECT_EQ(inventory.GetItemList()[0]->itemDataStr, "Apple");
    std::vector<Inventory::ItemPtr> three{std::make_shared<Item>(&apple),
                                          std::make_shared<Item>(&sword), std::make_shared<Item>()};
    inventory.SetItemList(three);
    auto& list = inventory.GetItemList();
    EXPECT_NE(&list, &three);
    // Comparing the vectors compares their shared pointers, so this proves the same entries are
    // held, not look-alikes.
    EXPECT_EQ(list, three);
    EXPECT_EQ(list[2]->itemDataStr, "");  // no asset: keeps its text
}

TEST_F(InventoryTest, AmountsSaturateInsteadOfOverflowing) {
    inventory.AddItem(&apple, std::numeric_limits<std::int32_t>::max());
    // The sum would pass the 32-bit limit of 2147483647, and signed overflow is undefined, so the
    // amount has to stay at the limit.
    inventory.AddItem(&apple, 5);
    EXPECT_EQ(inventory.itemList[0]->amount, std::numeric_limits<std::int32_t>::max());
}

TEST(InventorySlots, SlotLookupsReportMissesAsErrors) {
    Log log;
    log.setConsole(false);
    // Two slots give indexes 0 and 1, so the third add below finds none free.
    Inventory bag([](const Inventory::ItemPtr&) {}, 2);
    bag.setLog(&log);
    auto a = std::make_shared<Item>();
    auto b = std::make_shared<Item>();
    auto c = std::make_shared<Item>();
    bag.AddItem(a);
    bag.AddItem(b);
    EXPECT_EQ(bag.GetInventorySlotWithItem(b)->index, 1);
    bag.AddItem(c);  // no empty slot left
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot find an empty InventorySlot!"));
    // No slot holds c, so the lookup misses. The message says None because that is the kind of a
    // default Item.
    bag.RemoveItem(c);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Cannot find Item None in a InventorySlot!"));
    EXPECT_EQ(bag.itemList.size(), 2u);
}

TEST(Items, LookupTables) {
    EXPECT_EQ(Item::GetCost(ItemType::Sword_2), 150);
    EXPECT_EQ(Item::GetCost(ItemType::Coin), 0);
    EXPECT_EQ(Item::GetColor(ItemType::Medkit), (Color{1, 0, 1, 1}));
    EXPECT_FALSE(Item::IsStackable(ItemType::Coin));
    const Item placeholder;
    // A default Item starts with -1 in both fields, unlike an entry made by AddItem from an asset,
    // whose ItemID is 0.
    EXPECT_EQ(placeholder.amount, -1);
    EXPECT_EQ(placeholder.ItemID, -1);
    EXPECT_EQ(placeholder.ToString(), "None");
    Item potion;
    potion.itemType = ItemType::HealthPotion;
    EXPECT_EQ(potion.ToString(), "HealthPotion");
    EXPECT_EQ(potion.GetCost(), 30);
}

TEST(LevelAssets, CreationDefaults) {
    const ItemObjectSO item;
    EXPECT_TRUE(item.stackable);
    EXPECT_EQ(item.itemCost, 100);
    const LevelNodeSO level;
    EXPECT_EQ(level.Star1Score, 3);
    EXPECT_EQ(level.Star2Score, 6);
    EXPECT_EQ(level.Star3Score, 9);
    EXPECT_EQ(level.rewardCoin, 0);
    EXPECT_TRUE(level.GetScene().empty());
}

}  // namespace
}  // namespace altar
