/*
 * Writes a small level as JSON files into a temporary folder and reads it back through the asset
 * library and the scene loader. The ContentLevel constructor writes the files, registers the UI,
 * level and inventory types, and then adds the library that reads them. One test loads assets
 * directly and compares fields and pointers; the other loads the scene and plays it from the intro
 * popup through the countdown and a pause to the end of the time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "inventory/inventory_holder.h"
#include "inventory/inventory_types.h"
#include "inventory/item_assets.h"
#include "inventory/test_add_item.h"
#include "level/grab_game_screen.h"
#include "level/level_scene.h"
#include "level/level_types.h"
#include "level/player_input.h"
#include "platform/content/asset_library.h"
#include "platform/content/scene_files.h"
#include "platform/ui/ui_types.h"

namespace altar {
namespace {

// A small level authored as content files: every level and inventory type is read by the
// name it is registered under, with its authored fields, and the untouched ones keep their
// creation defaults.
struct ContentLevel {
    // Must come before dir, whose initialiser uses g.folder.
    testing::GameWorld g;
    std::filesystem::path dir = g.folder.path() / "content";

    // An ofstream does not create missing folders, so the parent path is made first. The stream is
    // a temporary, so the file is flushed and closed by the end of the statement.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((dir / relative).parent_path());
        std::ofstream(dir / relative) << text;
    }

    // Assets refer to each other by their path below assets, without the extension: "ItemSO/Apple"
    // is assets/ItemSO/Apple.json.
    ContentLevel() {
        write("build.json", R"({"scenes": ["Level"]})");
        // Leaves out stackable and itemCost, so the asset test can check their defaults.
        write("assets/ItemSO/Apple.json",
              R"({"type": "ItemObjectSO", "fields": {"fruitName": "Apple", "itemType": 2}})");
        // Lists the same item twice on purpose: both entries have to survive as pointers to one
        // asset.
        write("assets/RecipeSO/Goal.json", R"({"type": "CraftingRecipeSO", "fields": {
            "inputKitchenSOList": ["ItemSO/Apple", "ItemSO/Apple"],
            "outputItemSO": "ItemSO/Apple"}})");
        // The star scores are left out and should read 3, 6 and 9.
        write("assets/SO/Level1.json", R"({"type": "LevelNodeSO", "fields": {
            "strName": "One", "sceneRef": "Level", "levelPrefab": "Levels/Level1",
            "recipeLevelGoal": "RecipeSO/Goal", "rewardCoin": 25}})");
        // Has no sceneRef, so its GetScene() is expected to be empty.
        write("assets/SO/Map.json", R"({"type": "NodeSO", "fields": {"id": 4,
            "prerequisiteNodesToUnlock": ["SO/Level1"]}})");
        write("assets/SO/Group.json", R"({"type": "NodeGroupSO", "fields": {
            "nodeSOList": ["SO/Level1"], "groupName": "Forest"}})");
        // The inventory field names the template's own root, so in a copy it has to lead to that
        // copy's InventoryHolder.
        write("templates/Levels/Level1.json", R"({"root": {"name": "Level1", "components": [
            {"type": "InventoryHolder", "fields": {"inventorySize": 4}},
            {"type": "TestAddItem", "fields": {"kitchenObjectSOList": ["ItemSO/Apple"],
                                               "inventory": "Level1"}}]}})");
        // Stored inactive; the play test expects the opened copy to be active.
        write("templates/Popups/Intro.json",
              R"({"root": {"name": "IntroPopup", "active": false}})");
        // Scene fields name objects by slash-separated paths from a root object, such as
        // "Canvas/Timer", while assets and templates go by their content paths. The one-second
        // countdown and five seconds of play set the waits in the play test.
        write("scenes/Level.json", R"({"objects": [
            {"name": "Stage", "children": [{"name": "CounterSpawnPoint"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                {"name": "Bar", "components": [{"type": "RectTransform"},
                                               {"type": "Image", "fields": {"fillAmount": 0}}]},
                {"name": "PauseButton", "components": [{"type": "RectTransform"},
                                                       {"type": "Image"}, {"type": "Button"}]}]},
            {"name": "Input", "components": [{"type": "PlayerInput", "fields": {
                "mouseKey": 0, "pauseKey": "ESCAPE", "pauseButton": "Canvas/PauseButton",
                "endKey": "E"}}]},
            {"name": "Items", "components": [{"type": "ItemAssets"}]},
            {"name": "Controller", "components": [{"type": "GrabGameScreen", "fields": {
                "nodeGroupSO": "SO/Group", "popCanvas": "Canvas",
                "counterSpawnPoint": "Stage/CounterSpawnPoint", "countdownToStartTimer": 1,
                "gamePlayingTimerMax": 5, "startIntroPopup": "Popups/Intro",
                "slider": "Canvas/Bar", "countdownText": "Canvas/Timer"}}]}]})");

        // The types are registered before the library is used, since the "type" names in the files
        // are looked up among them.
        registerUiTypes(g.types);
        registerLevelTypes(g.types);
        registerInventoryTypes(g.types);
        library = &g.world.addService<AssetLibrary>(g.types, dir, g.world.log());
    }

    // Points at the service added to the world; set as the constructor's last step.
    AssetLibrary* library = nullptr;
};

TEST(LevelContent, AssetsKeepTheirDefaultsAndReferToEachOtherByIdentity) {
    ContentLevel c;
    const auto* apple = c.library->load<ItemObjectSO>("ItemSO/Apple");
    const auto* goal = c.library->load<CraftingRecipeSO>("RecipeSO/Goal");
    const auto* level = c.library->load<LevelNodeSO>("SO/Level1");
    const auto* map = c.library->load<NodeSO>("SO/Map");
    const auto* group = c.library->load<NodeGroupSO>("SO/Group");
    // Stops the test before the dereferences below if one of the five failed to load.
    ASSERT_TRUE(apple && goal && level && map && group);
    EXPECT_TRUE(apple->stackable);
    EXPECT_EQ(apple->itemCost, 100);
    EXPECT_EQ(apple->itemType, static_cast<ItemType>(2));
    // The vectors hold pointers, so this passes only if both entries are the very object that
    // load() returned for "ItemSO/Apple".
    EXPECT_EQ(goal->inputKitchenSOList, (std::vector<const ItemObjectSO*>{apple, apple}));
    EXPECT_EQ(level->Star1Score, 3);
    EXPECT_EQ(level->Star2Score, 6);
    EXPECT_EQ(level->Star3Score, 9);
    EXPECT_EQ(level->rewardCoin, 25);
    EXPECT_EQ(level->GetScene().name(), "Level");
    EXPECT_EQ(level->recipeLevelGoal, goal);
    EXPECT_EQ(map->prerequisiteNodesToUnlock, std::vector<const NodeSO*>{level});
    EXPECT_TRUE(map->GetScene().empty());
    EXPECT_EQ(group->nodeSOList, std::vector<const LevelNodeSO*>{level});
    EXPECT_TRUE(testing::errorLines(c.g.world.log()).empty());
}

TEST(LevelContent, AnAuthoredLevelSceneLoadsAndPlays) {
    ContentLevel c;
    // Has to come before loadNow(), which asks for the scene by its name in build.json.
    ASSERT_TRUE(useContentScenes(c.g.world));
    ASSERT_TRUE(c.g.world.scenes().loadNow("Level"));
    // Compares the lines themselves instead of testing for emptiness, so a failure prints the
    // errors.
    ASSERT_EQ(testing::errorLines(c.g.world.log()), std::vector<std::string>{});

    GrabGameScreen& gs = *GrabGameScreen::Instance.get();
    // The scene file sets nodeGroupSO but no currentNodeSO; the expected level is the group's
    // single entry.
    EXPECT_EQ(gs.currentNodeSO, c.library->load<LevelNodeSO>("SO/Level1"));
    EXPECT_EQ(gs.gamePlayingTimerMax, 5.0f);
    EXPECT_EQ(gs.countdownToStartTimer, 1.0f);
    // The level's copy sits under Stage, beside CounterSpawnPoint and not below it.
    SceneObject* content = c.g.world.findObject("Stage/Level1");
    ASSERT_NE(content, nullptr);
    // The copied level's own reference points at its copy of the holder.
    content->getComponent<TestAddItem>()->OnClickAll();
    EXPECT_EQ(content->getComponent<InventoryHolder>()->InventorySystem().itemList.size(), 1u);
    EXPECT_EQ(ItemAssets::Instance.get(),
              c.g.world.findObject("Items")->getComponent<ItemAssets>());

    c.g.run(1);
    ASSERT_NE(c.g.world.findObject("Canvas/IntroPopup"), nullptr);
    EXPECT_TRUE(c.g.world.findObject("Canvas/IntroPopup")->activeSelf());
    // Button 0 is the authored mouseKey. The 1.2 seconds that follow outlast the one-second
    // countdown, so play has begun by the next check.
    c.g.script.click(0, {2, 2});
    c.g.runSeconds(1.2f);
    EXPECT_TRUE(gs.IsGamePlaying());
    c.g.script.press(Key::Escape);  // the authored pause key
    c.g.run(2);
    EXPECT_TRUE(gs.isGamePaused);
    // The second press resumes the game, and 5.2 seconds then exceed the five seconds of playing
    // time.
    c.g.script.press(Key::Escape);
    c.g.runSeconds(5.2f);
    EXPECT_TRUE(gs.IsGameOver());
    EXPECT_EQ(c.g.world.findObject("Canvas/Timer")->getComponent<Text>()->text, "Time out");
}

}  // namespace
}  // namespace altar
