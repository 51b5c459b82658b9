#include <gtest/gtest.h>

#include "map/map_fixture.h"
#include "map/record_json.h"
#include "map/save_load_weapon.h"

namespace altar::maptest {
namespace {

// (asset name, amount) of every entry, in order.
std::vector<std::pair<std::string, int>> contents(Inventory& inventory) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& item : inventory.GetItemList()) {
        out.emplace_back(item->itemDataSO != nullptr ? item->itemDataSO->assetName() : "(none)",
                         item->amount);
    }
    return out;
}

TEST(MapSaver, AnEmptyMapSavesARecordWithEveryFieldEmpty) {
    Disk disk;
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);  // the main screen reports loaded: "No save", the empty map stays
    EXPECT_TRUE(w.world.log().contains("No save"));

    ASSERT_TRUE(s.saver->SaveNodeData());
    EXPECT_EQ(dumpJson(newestRecord(w)),
              R"({"itemList":[],"savedPart":[],"savedPartRs":[],"savedResourceNodeSOList":[],)"
              R"("savedNodePoints":0})");
}

TEST(MapSaver, LoadsTheNodesByNameAndTheirPoints) {
    struct Case {
        const char* what;
        std::string record;
        std::vector<std::string> unlocked;  // asset names; "" for a name whose asset is gone
        int points;
    };
    const std::vector<Case> cases = {
        {"only inventory data", R"({"itemList":[{"amount":2,"itemDataStr":"Apple"}]})", {}, 0},
        {"two nodes and points",
         R"({"savedResourceNodeSOList":["Forest","River"],"savedNodePoints":3})",
         {"Forest", "River"},
         3},
        {"a node that no longer exists",
         R"({"savedResourceNodeSOList":["Forest","Gone","Lake"]})",
         {"Forest", "", "Lake"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Disk disk;
        MapWorld w(disk);
        ASSERT_TRUE(SaveSystem::Save(w.world, c.record));
        MapScreen s = buildMapScreen(w);
        int completed = 0;
        s.saver->OnDataHandlerCompleted.add(
            [&](SaveLoadNode*, const EmptyEventArgs&) { ++completed; });
        auto& saverLabel = w.world.createObject("SaverPoints").addComponent<Text>();
        s.saver->skillPointsText = &saverLabel;
        open(s);
        w.run(1);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(saverLabel.text, std::to_string(c.points));
        EXPECT_EQ(unlockedNames(*s.holder), c.unlocked);
        EXPECT_EQ(s.holder->GetNodeSystem()->GetNodePoints(), c.points);
        EXPECT_EQ(s.points->text, "AVAILABLE: " + std::to_string(c.points));
    }
}

TEST(ItemSaver, ANewPlayerGetsTheFirstItemAndOneSaveFile) {
    Disk disk;
    MapWorld w(disk);
    LevelBag bag = buildLevelBag(w);
    bag.inventory().AddItem(w.item("Sword"), 1);  // authored content is replaced
    int completed = 0;
    bag.saver->OnDataHandlerCompleted.add(
        [&](SaveLoadItem*, const EmptyEventArgs&) { ++completed; });
    w.run(1);

    EXPECT_TRUE(w.world.log().contains("no saves"));
    EXPECT_EQ(contents(bag.inventory()), (std::vector<std::pair<std::string, int>>{{"Apple", 1}}));
    EXPECT_EQ(disk.saveFileCount(), 1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(newestRecord(w)["itemList"][0]["itemDataStr"], "Apple");
}

TEST(ItemSaver, WhenNoSaveFileIsReadableTheNewPlayerPathRuns) {
    Disk disk;
    MapWorld w(disk);
    ASSERT_TRUE(SaveSystem::Save(w.world, "{broken"));
    LevelBag bag = buildLevelBag(w);
    w.run(1);
    EXPECT_TRUE(logHas(w.world, LogLevel::Error, "skipped"));
    EXPECT_EQ(contents(bag.inventory()), (std::vector<std::pair<std::string, int>>{{"Apple", 1}}));
}

// The savers share one folder and the newest-file rule: without carrying the other parts
// forward, an inventory save followed by a map load would empty the map (and the save the
// map load makes would then empty the inventory).
TEST(Savers, EachSaveKeepsTheOtherSaversParts) {
    Disk disk;
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    s.holder->TestNodePoints(2);
    s.control(0)->invoke();  // Forest, free
    s.control(1)->invoke();  // River, one point
    ASSERT_EQ(unlockedNames(*s.holder), (std::vector<std::string>{"Forest", "River"}));

    LevelBag bag = buildLevelBag(w);  // a level: loads the record, which has no items
    w.run(1);
    bag.inventory().AddItem(w.item("Apple"), 3);
    bag.inventory().AddItem(w.item("Sword"), 1);
    ASSERT_TRUE(bag.saver->SaveToJson());

    auto& weapon = w.world.createObject("Weapons").addComponent<SaveLoadWeapon>();
    weapon.test1 = w.library.load("WeaponPartSO/Blade");
    weapon.test2 = w.library.load("WeaponPartSO/Hilt");
    ASSERT_TRUE(weapon.SaveNodeData());

    // Back on the map: the load (and the save its point change makes) keeps everything.
    const int before = disk.saveFileCount();
    s.saver->LoadNodeData();
    EXPECT_EQ(disk.saveFileCount(), before + 1);  // the load's own save
    EXPECT_EQ(unlockedNames(*s.holder), (std::vector<std::string>{"Forest", "River"}));
    EXPECT_EQ(s.holder->GetNodeSystem()->GetNodePoints(), 1);

    const Json record = newestRecord(w);
    EXPECT_EQ(record["savedResourceNodeSOList"], Json::array({"Forest", "River"}));
    EXPECT_EQ(record["savedNodePoints"], 1);
    ASSERT_EQ(record["itemList"].size(), 2u);
    EXPECT_EQ(record["itemList"][0]["itemDataStr"], "Apple");
    EXPECT_EQ(record["itemList"][0]["amount"], 3);
    EXPECT_EQ(record["savedPartRs"], Json::array({"Blade", "Hilt"}));
    EXPECT_EQ(record["savedPart"], Json::array({"WeaponPartSO/Blade", "WeaponPartSO/Hilt"}));

    bag.saver->LoadFromJson();
    EXPECT_EQ(contents(bag.inventory()),
              (std::vector<std::pair<std::string, int>>{{"Apple", 3}, {"Sword", 1}}));
}

TEST(Savers, ARestartOverTheSameFolderShowsTheSameMapAndInventory) {
    Disk disk;
    {
        MapWorld w(disk);
        MapScreen s = buildMapScreen(w);
        open(s);
        w.run(1);
        s.holder->TestNodePoints(3);
        s.control(0)->invoke();  // Forest
        s.control(1)->invoke();  // River
        s.control(4)->invoke();  // Lake
        LevelBag bag = buildLevelBag(w);
        w.run(1);
        bag.inventory().AddItem(w.item("Apple"), 4);
        bag.inventory().AddItem(w.item("Sword"), 1);
        ASSERT_TRUE(bag.saver->SaveToJson());
    }
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    EXPECT_EQ(unlockedNames(*s.holder), (std::vector<std::string>{"Forest", "River", "Lake"}));
    EXPECT_EQ(s.holder->GetNodeSystem()->GetNodePoints(), 1);
    EXPECT_EQ(s.points->text, "AVAILABLE: 1");
    EXPECT_EQ(s.image(1)->color, Color(1, 1, 1, 1));              // River: unlocked
    EXPECT_EQ(s.image(2)->color, Color(0.7f, 0.7f, 0.7f, 0.5f));  // Cave: can be unlocked

    LevelBag bag = buildLevelBag(w);
    w.run(1);
    EXPECT_EQ(contents(bag.inventory()),
              (std::vector<std::pair<std::string, int>>{{"Apple", 4}, {"Sword", 1}}));
    EXPECT_EQ(bag.inventory().itemList[0]->itemDataSO, w.item("Apple"));  // the same asset
}

// The point change of a paid unlock is saved before the node joins the list; a second save
// once it has joined keeps a restart from showing the point spent and the node locked.
TEST(Savers, APaidUnlockIsSavedWithItsNode) {
    Disk disk;
    {
        MapWorld w(disk);
        MapScreen s = buildMapScreen(w);
        open(s);
        w.run(1);
        s.holder->TestNodePoints(1);
        s.control(4)->invoke();  // Lake, paid
        ASSERT_TRUE(s.holder->GetNodeSystem()->IsNodeUnlocked(w.node("Lake")));
    }
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    w.run(1);
    EXPECT_EQ(unlockedNames(*s.holder), (std::vector<std::string>{"Lake"}));
    EXPECT_EQ(s.holder->GetNodeSystem()->GetNodePoints(), 0);
}

TEST(Savers, AFailedSaveIsNotReportedAsSaved) {
    Disk disk;
    std::filesystem::create_directories(disk.data);
    std::ofstream(disk.saves()) << "a file where the save folder belongs";
    MapWorld w(disk);
    LevelBag bag = buildLevelBag(w);
    w.run(1);
    w.world.log().clearCapture();
    EXPECT_FALSE(bag.saver->SaveToJson());
    EXPECT_TRUE(logHas(w.world, LogLevel::Error, "Save not written"));
    EXPECT_FALSE(logHas(w.world, LogLevel::Info, "itemList"));  // no saved record shown
}

TEST(WeaponSaver, FindsItsPartsAgainByNameAndKeepsARunningLog) {
    Disk disk;
    MapWorld w(disk);
    auto& label = w.world.createObject("Log").addComponent<Text>();
    auto& weapon = w.world.createObject("Weapons").addComponent<SaveLoadWeapon>();
    weapon.dbgText = &label;
    int completed = 0;
    weapon.OnDataHandlerCompleted.add([&](SaveLoadWeapon*, const EmptyEventArgs&) { ++completed; });

    weapon.LoadNodeData();
    EXPECT_EQ(label.text, "no save\n");
    EXPECT_EQ(completed, 1);

    weapon.test1 = w.library.load("WeaponPartSO/Blade");
    weapon.test2 = w.library.load("WeaponPartSO/Hilt");
    ASSERT_TRUE(weapon.SaveNodeData());
    label.text.clear();
    weapon.LoadNodeData();
    EXPECT_EQ(weapon.testlist1, (std::vector<const Asset*>{weapon.test1, weapon.test2}));
    EXPECT_EQ(label.text, "Blade\nHilt\n");
    EXPECT_EQ(completed, 1);  // only the no-save path reports completion

    w.script.press(Key::R);
    w.run(1);
    EXPECT_EQ(completed, 2);
}

TEST(Savers, DeveloperKeysSaveAndLoad) {
    Disk disk;
    MapWorld w(disk);
    MapScreen s = buildMapScreen(w);
    open(s);
    LevelBag bag = buildLevelBag(w);
    w.run(1);  // the map's "No save", then the bag's new-player save
    ASSERT_EQ(disk.saveFileCount(), 1);

    w.script.press(Key::C);  // both savers save
    w.run(1);
    EXPECT_EQ(disk.saveFileCount(), 3);

    bag.inventory().AddItem(w.item("Sword"), 1);
    s.holder->GetNodeSystem()->nodePoints = 9;  // unsaved changes, undone by loading
    w.script.press(Key::L);
    w.run(1);
    EXPECT_EQ(contents(bag.inventory()), (std::vector<std::pair<std::string, int>>{{"Apple", 1}}));
    EXPECT_EQ(s.holder->GetNodeSystem()->GetNodePoints(), 0);
}

}  // namespace
}  // namespace altar::maptest
