/*
 * Checks a shopper's coins, bought items, composed sprite sheet and shop panel. ShopperWorld
 * stores coins and starts a shopper; SheetWorld adds one-colour textures, so a single pixel tells
 * which part was drawn; PanelShop builds a shop panel with three priced items. The coin tests keep
 * two stages apart: TrySpendGoldAmount lowers the shopper's own balance at once, and
 * OnSaveSpentCoins later takes the same amount from the store. A press on a shop row spends first,
 * and only a successful payment puts the item into the inventory.
 */
#include "shop/shop_player.h"

#include <gtest/gtest.h>

#include "inventory/inventory_holder.h"
#include "platform/physics/box_collider.h"
#include "platform/touch/clickable_area.h"
#include "platform/touch/touch_types.h"
#include "platform/ui/image.h"
#include "services/service_world.h"
#include "shop/shop_trigger_collider.h"
#include "shop/shop_types.h"
#include "shop/ui_shop.h"

namespace altar {
namespace {

// A world with 100 stored coins, the services' holder and a shopper with an inventory.
struct ShopperWorld : testing::ServiceWorld {
    SceneObject* shopperObject = nullptr;
    ShopPlayer* shopper = nullptr;
    InventoryHolder* holder = nullptr;
    int goldChanges = 0;

    // Without the currency manager storedCoins is ignored and there is no coin store at all, so
    // the shopper has to count by itself.
    explicit ShopperWorld(std::int32_t storedCoins = 100, bool withCurrencyManager = true) {
        registerTouchTypes(g.types);
        registerShopTypes(g.types);
        if (withCurrencyManager) {
            // Written before buildWith, so the currency manager finds the balance when it is
            // built.
            g.prefs.setInt("igc_coin", storedCoins);
            buildWith({testing::currency("igc_coin")});
        }
        shopperObject = &world.createObject("Shopper");
        holder = &shopperObject->addComponent<InventoryHolder>();
        shopper = &shopperObject->addComponent<ShopPlayer>();
        shopper->inventoryHolder = holder;
        shopper->OnGoldAmountChanged.add(
            [this](ShopPlayer*, const EmptyEventArgs&) { ++goldChanges; });
        // One frame lets the shopper start and read its balance; the tests begin from that state.
        g.run(1);
    }
    std::int32_t stored() { return quantity("igc_coin"); }
};

// The last part of the path is the name seen in the log: "ItemSO/Potion" is reported as "Potion".
void item(ItemObjectSO& so, const std::string& path, std::int32_t cost, bool stackable = true) {
    so.setResourcePath(path);
    so.itemCost = cost;
    so.stackable = stackable;
}

TEST(ShopPlayerCoins, SpendingShowsAtOnceAndReachesTheStoreOnlyWhenWrittenBack) {
    ShopperWorld w;
    EXPECT_EQ(w.shopper->GetGoldAmount(), 100);
    EXPECT_TRUE(w.log().contains("current money: 100"));
    EXPECT_TRUE(w.shopper->TrySpendGoldAmount(30));
    EXPECT_EQ(w.shopper->goldAmount, 70);
    EXPECT_EQ(w.shopper->totalCoinSpent, 30);
    // The store still holds the full 100; the 30 exist only as unsaved spending on the shopper.
    EXPECT_EQ(w.stored(), 100);
    // Affordability counts what is not yet written back: 70 are left, not 100.
    EXPECT_FALSE(w.shopper->TrySpendGoldAmount(71));
    EXPECT_EQ(w.shopper->GetGoldAmount(), 70);
    w.shopper->OnSaveSpentCoins();
    EXPECT_EQ(w.stored(), 70);
    // Writing back clears the unsaved amount but not totalCoinSpent, which keeps growing: 30, then
    // 50 after the next purchase. Taking the running total here would charge the first 30 twice.
    w.shopper->OnSaveSpentCoins();  // nothing new was spent: nothing is taken again
    EXPECT_EQ(w.stored(), 70);
    EXPECT_TRUE(w.shopper->TrySpendGoldAmount(20));
    EXPECT_EQ(w.shopper->GetGoldAmount(), 50);
    w.shopper->OnSaveSpentCoins();
    EXPECT_EQ(w.stored(), 50);
    EXPECT_EQ(w.shopper->totalCoinSpent, 50);
    // Two purchases give two events; the refused attempt and the write-backs raise none.
    EXPECT_EQ(w.goldChanges, 2);
}

TEST(ShopPlayerCoins, ThePriceOfTheWholeBalanceIsPaidOneMoreIsNot) {
    struct Case {
        std::int32_t price;
        bool bought;
    };
    // The cases sit on the edges: the exact balance and one above it, then zero, which succeeds
    // and still announces, and a negative price, which is refused because subtracting it would add
    // coins.
    for (const Case c : {Case{100, true}, Case{101, false}, Case{0, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.price);
        ShopperWorld w;
        EXPECT_EQ(w.shopper->TrySpendGoldAmount(c.price), c.bought);
        EXPECT_EQ(w.shopper->goldAmount, c.bought ? 100 - c.price : 100);
        EXPECT_EQ(w.goldChanges, c.bought ? 1 : 0);
    }
}

TEST(ShopPlayerCoins, WithoutTheCurrencyManagerTheShopCountsItsOwnCoins) {
    ShopperWorld w(0, false);
    w.shopper->AddGoldAmount(40);
    EXPECT_EQ(w.shopper->GetGoldAmount(), 40);
    EXPECT_TRUE(w.shopper->TrySpendGoldAmount(40));
    EXPECT_EQ(w.shopper->GetGoldAmount(), 0);
    EXPECT_FALSE(w.shopper->TrySpendGoldAmount(1));
    // Nothing to write back to: the spending is kept, not dropped.
    w.shopper->OnSaveSpentCoins();
    // The 40 remain recorded as unsaved, so a later write-back can still take them once a store is
    // available.
    EXPECT_EQ(w.shopper->unsavedSpending(), 40);
    EXPECT_TRUE(w.log().contains(
        LogLevel::Error,
        "ShopPlayer: the coin store is not available; 40 spent coins are written back later"));
}

TEST(ShopPlayerCoins, TheRunningTotalSaturatesInsteadOfWrapping) {
    ShopperWorld w;
    // Adding 30 to a total one below the maximum would wrap to a negative number. The amount
    // written back is counted separately, so the capped total does not disturb it: 100 - 30 = 70.
    w.shopper->totalCoinSpent = std::numeric_limits<std::int32_t>::max() - 1;
    EXPECT_TRUE(w.shopper->TrySpendGoldAmount(30));
    EXPECT_EQ(w.shopper->totalCoinSpent, std::numeric_limits<std::int32_t>::max());
    w.shopper->OnSaveSpentCoins();  // only the 30 of this visit are written back
    EXPECT_EQ(w.stored(), 70);
}

TEST(ShopPlayerItems, ABoughtItemAddsExactlyOneUnit) {
    ShopperWorld w;
    ItemObjectSO potion, sword;
    item(potion, "ItemSO/Potion", 10);
    item(sword, "ItemSO/Sword", 30, false);
    w.shopper->BoughtItem(&potion);
    w.shopper->BoughtItem(&potion);
    w.shopper->BoughtItem(&sword);
    w.shopper->BoughtItem(&sword);
    const auto& list = w.holder->inventorySystem.itemList;
    // Three entries from four purchases: the stackable potion shares one entry with amount 2,
    // while each sword takes an entry of its own.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->itemDataSO, &potion);
    EXPECT_EQ(list[0]->amount, 2);
    for (int i : {1, 2}) {
        EXPECT_EQ(list[i]->itemDataSO, &sword);
        EXPECT_EQ(list[i]->amount, 1);
    }
    EXPECT_EQ(w.log().count("Bought item: Potion"), 2u);
}

TEST(ShopPlayerItems, KeyEDrinksAPotionWhileThereIsOne) {
    ShopperWorld w;
    int changes = 0;
    w.shopper->OnHealthPotionAmountChanged.add(
        [&changes](ShopPlayer*, const EmptyEventArgs&) { ++changes; });
    EXPECT_EQ(w.shopper->GetHealthPotionAmount(), 1);
    for (int i = 0; i < 2; ++i) {
        w.g.script.press(Key::E);
        // The key press is scripted and takes effect only as frames run. The second press finds no
        // potion left, so it raises no event.
        w.g.run(2);
    }
    EXPECT_EQ(w.shopper->GetHealthPotionAmount(), 0);
    EXPECT_EQ(changes, 1);
    w.shopper->AddHealthPotion();
    EXPECT_EQ(w.shopper->GetHealthPotionAmount(), 1);
    EXPECT_EQ(changes, 2);
}

// ---- the sprite sheet ----------------------------------------------------------------------

constexpr std::uint32_t kBase = 0x101010ff, kHelmet = 0xff0000ff, kChest1 = 0x00ff00ff,
                        kChest2 = 0x0000ffff, kChest3 = 0xffff00ff, kSword = 0x00ffffff,
                        kDark = 0xff00ffff, kCorner = 0x7f7f7fff;

// Builds a texture of a single colour. The colour is packed with red in the highest byte and alpha
// in the lowest, so 0xff0000ff becomes the bytes ff 00 00 ff, an opaque red.
std::unique_ptr<Texture2D> filled(int w, int h, std::uint32_t rgba) {
    auto t = std::make_unique<Texture2D>(w, h);
    // Four bytes a pixel; the factors are widened to size_t before multiplying, so the product is
    // not computed in int.
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<std::uint8_t>(rgba >> 24);
        px[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        px[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        px[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    t->SetPixels(0, 0, w, h, px);
    return t;
}

struct SheetWorld : ShopperWorld {
    Material material;
    // The base fills the whole 512 x 512 sheet, so any spot where no part was drawn reads back as
    // kBase.
    std::unique_ptr<Texture2D> base = filled(512, 512, kBase);
    std::unique_ptr<Texture2D> helmet = filled(384, 128, kHelmet);
    std::unique_ptr<Texture2D> chest1 = filled(384, 128, kChest1);
    std::unique_ptr<Texture2D> chest2 = filled(384, 128, kChest2);
    std::unique_ptr<Texture2D> chest3 = filled(384, 128, kChest3);
    std::unique_ptr<Texture2D> sword = filled(128, 128, kSword);
    std::unique_ptr<Texture2D> dark = filled(128, 128, kDark);

    SheetWorld() {
        // The helmet's bottom-left pixel marks where its block starts.
        helmet->SetPixels(0, 0, 1, 1, {0x7f, 0x7f, 0x7f, 0xff});
        shopper->baseSpritesheetTexture = base.get();
        shopper->helmetTexture = helmet.get();
        shopper->chest1Texture = chest1.get();
        shopper->chest2Texture = chest2.get();
        shopper->chest3Texture = chest3.get();
        shopper->swordTexture = sword.get();
        shopper->swordDarkTexture = dark.get();
        shopper->material = &material;
    }
    // The shopper goes before the material and parts it points at, as assets outlive scenes.
    ~SheetWorld() {
        // This struct's members are destroyed before the world in its base, so a shopper left
        // alive would point at freed textures. The handle is empty when a test has already
        // destroyed the shopper, and then there is nothing to do.
        if (SceneObject* o = shopperHandle.get()) {
            world.destroyNow(*o);
        }
    }
    std::uint32_t at(int x, int y) const { return shopper->sheet()->GetPixel32(x, y); }
    Handle<SceneObject> shopperHandle = *shopperObject;
};

// Coordinates count from the bottom-left. The helmet block starts at (0, 384) and, like the chest
// block, is 384 wide, so x = 383 is inside and x = 384 outside. The sword block is 128 wide, which
// makes (128, 200) the first pixel to its right.
TEST(ShopPlayerSheet, TheEquipmentIsDrawnIntoItsBlocksFromTheBottomLeft) {
    struct Case {
        const char* what;
        // Assigning the fields directly draws nothing, so each case ends with one equip call that
        // composes the sheet. That call also sets its own field, so it has to agree with the row:
        // EquipWeapon_Sword2 goes with sword 1.
        void (ShopPlayer::*last)();
        bool helmet;
        std::int32_t chest, sword;
        std::uint32_t helmetBlock, chestBlock, swordBlock;
    };
    const Case cases[] = {
        {"no helmet, third chest, dark sword", &ShopPlayer::EquipWeapon_Sword2, false, 2, 1, kBase,
         kChest3, kDark},
        {"helmet, first chest, sword", &ShopPlayer::EquipHelmet, true, 0, 0, kHelmet, kChest1,
         kSword},
        {"second chest, no sword kind", &ShopPlayer::EquipArmor_1, false, 1, 7, kBase, kChest2,
         kBase},
        {"chest out of range shows the first", &ShopPlayer::EquipHelmetNone, false, 9, 0, kBase,
         kChest1, kSword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SheetWorld w;
        w.shopper->helmet = c.helmet;
        w.shopper->chest = c.chest;
        w.shopper->sword = c.sword;
        (w.shopper->*c.last)();
        const Texture2D* sheet = w.shopper->sheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->width(), 512);
        EXPECT_TRUE(sheet->mipChain());
        EXPECT_EQ(w.material.mainTexture, sheet);
        EXPECT_EQ(w.at(200, 450), c.helmetBlock);
        // The helmet's marked pixel has to land exactly here; a block shifted by one pixel or
        // drawn upside down would show another colour.
        EXPECT_EQ(w.at(0, 384), c.helmet ? kCorner : kBase);
        EXPECT_EQ(w.at(383, 256), c.chestBlock);
        EXPECT_EQ(w.at(384, 256), kBase);  // just right of the chest block
        EXPECT_EQ(w.at(60, 200), c.swordBlock);
        EXPECT_EQ(w.at(128, 200), kBase);
        EXPECT_EQ(w.at(300, 60), kBase);
    }
}

TEST(ShopPlayerSheet, EachEquipChangesOneFieldPunchNone) {
    SheetWorld w;
    w.shopper->EquipArmor_2();
    EXPECT_EQ(w.shopper->chest, 2);
    w.shopper->EquipArmorNone();
    EXPECT_EQ(w.shopper->chest, 0);
    w.shopper->EquipHelmet();
    EXPECT_TRUE(w.shopper->helmet);
    w.shopper->EquipWeapon_Sword2();
    EXPECT_EQ(w.shopper->sword, 1);
    // The version rises when the sheet is drawn again, so an unchanged number after Punch shows
    // that no redraw took place, which pixels alone could not tell.
    const std::uint64_t version = w.shopper->sheet()->version();
    w.shopper->EquipWeapon_Punch();
    EXPECT_EQ(w.shopper->sword, 1);
    EXPECT_EQ(w.shopper->sheet()->version(), version);
    w.shopper->EquipWeapon_Sword();
    EXPECT_EQ(w.shopper->sword, 0);
    EXPECT_GT(w.shopper->sheet()->version(), version);
}

TEST(ShopPlayerSheet, MissingUnreadableOrSmallPartsAreSkippedWithAnError) {
    SheetWorld w;
    auto small = filled(100, 100, kChest2);
    Sprite unreadable;
    // The sprite names a file, but this world has no content folder to load it from, so reading
    // its pixels fails.
    unreadable.file = "sprites/none.png";
    unreadable.setResourcePath("Shop/none");
    w.shopper->chest2Texture = small.get();
    w.shopper->swordDarkTexture = &unreadable;
    w.shopper->helmetTexture = nullptr;
    w.shopper->helmet = true;
    w.shopper->sword = 1;
    // One equip call composes the whole sheet, so all three faults are met in a single pass: the
    // missing helmet, the small texture picked by chest 1 and the unreadable one picked by sword
    // 1. Each is logged and the drawing goes on.
    w.shopper->EquipArmor_1();
    // A skipped part leaves the base showing in its block; the 100 x 100 texture is not drawn even
    // partly.
    EXPECT_EQ(w.at(200, 450), kBase);
    EXPECT_EQ(w.at(50, 300), kBase);
    EXPECT_EQ(w.at(50, 200), kBase);
    EXPECT_TRUE(w.log().contains(
        LogLevel::Error, "ShopPlayer: no helmetTexture; that part of the sheet is skipped"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error,
                                 "ShopPlayer: chest2Texture \"\" is 100 x 100, smaller than its "
                                 "384 x 128 block; that part of the sheet is skipped"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error,
                                 "ShopPlayer: swordDarkTexture \"Shop/none\" cannot be read (no "
                                 "content folder); that part of the sheet is skipped"));
}

TEST(ShopPlayerSheet, TheMaterialLetsGoOfTheSheetWhenTheShopperGoes) {
    SheetWorld w;
    w.shopper->EquipHelmet();
    ASSERT_EQ(w.material.mainTexture, w.shopper->sheet());
    w.world.destroyNow(*w.shopperObject);
    // The material falls back to the base texture, which outlives the shopper, instead of keeping
    // a pointer to the composed sheet.
    EXPECT_EQ(w.material.mainTexture, w.base.get());
}

// ---- the shop panel and area -----------------------------------------------------------------

struct PanelShop : ShopperWorld {
    SceneObject* panel = nullptr;
    SceneObject* container = nullptr;
    UI_Shop* shop = nullptr;
    Sprite potionIcon, swordIcon, bowIcon;
    ItemObjectSO potion, sword, bow;

    explicit PanelShop(bool withShopper = true) : ShopperWorld(100, true) {
        // Against 100 coins the prices are one that is affordable, one equal to the whole balance
        // and one a single coin above it.
        item(potion, "ItemSO/Potion", 30);
        item(sword, "ItemSO/Sword", 100, false);
        item(bow, "ItemSO/Bow", 101);
        if (!withShopper) {
            // The base always creates a shopper, so it is removed again here; shopper, holder and
            // shopperObject must not be used after this.
            world.destroyNow(*shopperObject);
        }
        potion.description = "Potion: heals";
        potion.icon = &potionIcon;
        sword.description = "Sword";
        sword.icon = &swordIcon;
        bow.description = "Bow";
        bow.icon = &bowIcon;
        SceneObject& c = world.createObject("ShopCanvas");
        c.addComponent<Canvas>();
        c.addComponent<RectTransform>();
        // The panel is assembled between beginBuild and endBuild and then passed to createTree, so
        // the template, its children and equipSOList are all in place when UI_Shop builds its
        // rows.
        world.beginBuild();
        panel = &ui("UI_Shop", c);
        container = &ui("container", *panel);
        // These object names matter: the template and its texts and image are found by name, in
        // the rows as well as in the tests.
        SceneObject& templ = ui("shopItemTemplate", *container);
        templ.addComponent<ClickableArea>();
        ui("nameText", templ).addComponent<Text>();
        ui("costText", templ).addComponent<Text>();
        ui("itemImage", templ).addComponent<Image>();
        shop = &panel->addComponent<UI_Shop>();
        shop->equipSOList = {&potion, &sword, &bow};
        world.endBuild();
        world.createTree(*panel);
        g.run(1);
    }
    SceneObject& ui(const std::string& name, SceneObject& parent) {
        SceneObject& o = world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>();
        return o;
    }
    SceneObject* row(int i) const {
        // Child 0 is the hidden template, so row 0 is child 1.
        return container->child(i + 1);  // after the template
    }
    // Calls the row's click handler directly, without touch input, so it also works while the
    // panel is hidden.
    void press(int i) { row(i)->getComponent<ClickableArea>()->ClickFunc(); }
};

TEST(UiShop, RowsShowEachItemAndThePanelWaitsHidden) {
    PanelShop s;
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_FALSE(s.container->childByName("shopItemTemplate")->activeSelf());
    // The template plus one row for each of the three items.
    ASSERT_EQ(s.container->childCount(), 4);
    const ItemObjectSO* items[] = {&s.potion, &s.sword, &s.bow};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        SceneObject* r = s.row(i);
        EXPECT_TRUE(r->activeSelf());
        // Rows are stacked downwards 90 units apart: y = 0, -90 and -180.
        EXPECT_EQ(r->getComponent<RectTransform>()->anchoredPosition,
                  Vec2(0, static_cast<float>(i) * -90));
        EXPECT_EQ(r->find("nameText")->getComponent<Text>()->text, items[i]->description);
        EXPECT_EQ(r->find("costText")->getComponent<Text>()->text,
                  std::to_string(items[i]->itemCost));
        EXPECT_EQ(r->find("itemImage")->getComponent<Image>()->sprite, items[i]->icon);
    }
}

TEST(UiShop, APressBuysWhatTheShopperCanPayFor) {
    PanelShop s;
    s.press(0);  // 30 of 100
    // The sword would have been affordable as the first purchase; it is refused because the potion
    // has already taken 30 from the same balance.
    s.press(1);  // 100 of 70: refused
    s.press(2);  // 101: refused
    EXPECT_EQ(s.shopper->goldAmount, 70);
    ASSERT_EQ(s.holder->inventorySystem.itemList.size(), 1u);
    EXPECT_EQ(s.holder->inventorySystem.itemList[0]->itemDataSO, &s.potion);
    EXPECT_EQ(s.log().count("Bought item: Potion"), 1u);
    EXPECT_FALSE(s.log().contains("Bought item: Sword"));
}

TEST(UiShop, WithoutACustomerTheRowsAreBuiltAndAPressSaysSo) {
    PanelShop s(false);
    // The rows depend only on the item list; a customer is looked for when one is pressed.
    EXPECT_EQ(s.container->childCount(), 4);
    s.press(0);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "UI_Shop: no customer; nothing is bought"));
}

TEST(UiShop, TheAreaOpensForACustomerAndACustomerGoneIsDropped) {
    PanelShop s;
    SceneObject& area = s.world.createObject("ShopArea");
    auto& trigger = area.addComponent<ShopTriggerCollider>();
    trigger.uiShop = s.shop;
    auto& shopperCollider = s.shopperObject->addComponent<BoxCollider>();
    auto& stranger = s.world.createObject("Stranger").addComponent<BoxCollider>();
    // An object without a ShopPlayer is ignored both on entering and on leaving, so a passer-by
    // can neither open the panel nor close it on the customer.
    trigger.onTriggerEnter(stranger);
    EXPECT_FALSE(s.panel->activeSelf());
    trigger.onTriggerEnter(shopperCollider);
    EXPECT_TRUE(s.panel->activeSelf());
    trigger.onTriggerExit(stranger);
    EXPECT_TRUE(s.panel->activeSelf());
    trigger.onTriggerExit(shopperCollider);
    EXPECT_FALSE(s.panel->activeSelf());

    trigger.onTriggerEnter(shopperCollider);
    // The shopper disappears while inside the area and no exit is reported, so the shop has to
    // notice on the press that its customer no longer exists.
    s.world.destroyNow(*s.shopperObject);
    s.press(0);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "UI_Shop: no customer; nothing is bought"));
}

}  // namespace
}  // namespace altar
