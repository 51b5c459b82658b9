/*
 * Drives the inventory panel by adding items, running a frame so that the cells exist, and then
 * calling the cells' click handlers or replaying a scripted mouse gesture. A tap moves one unit
 * from an inventory entry to the touch spawner, where it stays pending until it is placed on the
 * ground or handed back. The tests therefore check both sides: cell texts and entry amounts
 * against the spawner's template and pending count.
 */
#include "inventory/ui_inventory.h"

#include <gtest/gtest.h>

#include "inventory/panel_world.h"
#include "platform/camera/camera.h"
#include "platform/touch/clickable_area.h"
#include "platform/touch/touch_spawner.h"
#include "platform/touch/touch_trigger.h"

namespace altar {
namespace {

// The inventory panel at the canvas's lower left, a touch spawner, and a camera looking
// straight down at a ground box, so the middle of the screen is the ground's origin.
class UI_InventoryTest : public ::testing::Test {
  protected:
    // Half of it, (640, 360), is the screen point that lies over the ground's origin.
    static constexpr Vec2 kScreen{1280, 720};
    testing::PanelWorld w;
    // Declared after w because this initializer, like the next one, already uses it; members are
    // initialized in declaration order.
    TouchSpawner& spawner = w.g.world.createObject("Spawner").addComponent<TouchSpawner>();
    SceneObject& panelObject = w.ui("InventoryPanel", w.canvas);
    UI_Inventory* panel = nullptr;
    ItemObjectSO sword;

    // Builds the hierarchy Viewport/itemSlotContainer/itemSlotTemplate under the panel; the
    // helpers below look the cells up by that path.
    void SetUp() override {
        // The UI and the cameras get the same size, so one pointer position means the same point
        // for hitting a cell and for aiming at the ground.
        w.g.ui.setScreenSize(kScreen);
        w.g.cameras.setScreenSize(kScreen);
        auto& cam = w.g.world.createObject("Main Camera").addComponent<Camera>();
        cam.transform().setPosition({0, 10, 0});
        cam.transform().setRotation(Quat::euler(90, 0, 0));
        SceneObject& ground = w.g.world.createObject("Ground");
        // The box is one unit high, so a centre at -0.5 puts its top surface at y = 0.
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {40, 1, 40};

        sword.setResourcePath("ItemSO/Sword");
        // A non-stackable kind: a tap on it removes its whole entry. It borrows the apple's prefab
        // so that the spawner has something to hold as its template.
        sword.stackable = false;
        sword.visualPrefab = w.apple.visualPrefab;
        auto& rect = *panelObject.getComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = {0, 0};
        // With this pivot the position below is the panel's upper left corner: 20 units right of
        // and 200 above the canvas's lower left.
        rect.pivot = {0, 1};
        rect.anchoredPosition = {20, 200};
        SceneObject& view = w.ui("Viewport", panelObject);
        SceneObject& cells = w.ui("itemSlotContainer", view);
        auto& cellsRect = *cells.getComponent<RectTransform>();
        cellsRect.anchorMin = cellsRect.anchorMax = {0, 1};
        SceneObject& cell = w.ui("itemSlotTemplate", cells);
        auto& cellRect = *cell.getComponent<RectTransform>();
        // Anchor and pivot are both at the upper left, so a cell's anchoredPosition is its own
        // corner and lower rows have negative y.
        cellRect.pivot = {0, 1};
        cellRect.anchoredPosition = {0, 0};
        cellRect.sizeDelta = {50, 50};
        cell.addComponent<Image>();
        cell.addComponent<ClickableArea>();
        cell.addComponent<TouchTrigger>();
        // The icon and the label let raycasts through; otherwise they would catch the press meant
        // for the cell beneath them.
        w.image("Image", cell).raycastTarget = false;
        w.label("Text", cell).raycastTarget = false;
        // Authored fields are in place before creation, as when loaded.
        panelObject.setActive(false);
        panel = &panelObject.addComponent<UI_Inventory>();
        panel->viewport = &view;
        panelObject.setActive(true);
    }

    // Looks the cell up by its current name on every call, so an index still fits after the grid
    // was rebuilt. The helpers below use the result unchecked, so the grid must have been drawn
    // first.
    SceneObject* cell(int i) {
        return panelObject.find("Viewport/itemSlotContainer/Cell" + std::to_string(i));
    }
    std::string cellText(int i) { return cell(i)->find("Text")->getComponent<Text>()->text; }
    // Calls the click handler directly, without pointer events or raycasts.
    void tap(int i) { cell(i)->getComponent<ClickableArea>()->ClickFunc(); }
    Vec2 cellCentre(int i) {
        const ScreenRect r = cell(i)->getComponent<RectTransform>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // Counts only active children, so a switched-off object in the container is not taken for a
    // cell.
    int cellCount() {
        int n = 0;
        SceneObject* container = panelObject.find("Viewport/itemSlotContainer");
        for (int i = 0; i < container->childCount(); ++i) {
            n += container->child(i)->activeSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(UI_InventoryTest, CellsFillRowsOfFiveFiftyFourUnitsApart) {
    // Held through pointers because AddItem receives the assets' addresses, which must not change
    // when the vector grows.
    std::vector<std::unique_ptr<ItemObjectSO>> kinds;
    for (int i = 0; i < 7; ++i) {
        kinds.push_back(std::make_unique<ItemObjectSO>());
        kinds.back()->setResourcePath("ItemSO/K" + std::to_string(i));
        // The amount equals the index, so entries 0, 1 and 2 cover the three ways a count is
        // shown.
        w.inventory.AddItem(kinds.back().get(), i == 0 ? 0 : i);
    }
    w.g.run(1);
    // A cell is 50 units wide and the step is 54. Index 6 is row 1, column 1 of a five-column
    // grid, hence (54, -54).
    const std::vector<Vec2> expected = {{0, 0},   {54, 0},  {108, 0}, {162, 0},
                                        {216, 0}, {0, -54}, {54, -54}};
    ASSERT_EQ(cellCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(cell(i)->getComponent<RectTransform>()->anchoredPosition, expected[i]) << i;
    }
    // A single item shows no number, an empty stack "0".
    EXPECT_EQ(cellText(0), "0");
    EXPECT_EQ(cellText(1), "");
    EXPECT_EQ(cellText(2), "2");
}

TEST_F(UI_InventoryTest, TapsTakeUnitsUntilTheStackIsEmptyThenDisarmAndGiveTheUnitsBack) {
    w.inventory.AddItem(&w.apple, 2);
    w.g.run(1);
    EXPECT_EQ(cellText(0), "2");
    // The unit leaves the entry (2 to 1) and becomes pending in the spawner.
    tap(0);
    EXPECT_EQ(cellText(0), "1");
    EXPECT_EQ(spawner.GetTemplate(), w.apple.visualPrefab);
    tap(0);
    EXPECT_EQ(cellText(0), "0");
    EXPECT_EQ(spawner.PendingUnits(), 2);
    // A unit taken elsewhere (a craft) redraws the count without a rebuild.
    w.inventory.AddItem(&w.apple, 3);
    // 0 + 3. No frame has run since the change, so the panel redraws within the inventory call
    // itself.
    EXPECT_EQ(cellText(0), "3");
    ASSERT_TRUE(w.inventory.RemoveItem(&w.apple));
    ASSERT_TRUE(w.inventory.RemoveItem(&w.apple));
    ASSERT_TRUE(w.inventory.RemoveItem(&w.apple));
    EXPECT_EQ(cellText(0), "0");
    // A stackable entry stays in the list at amount 0 instead of being removed.
    EXPECT_EQ(w.inventory.itemList[0]->amount, 0);

    // The third tap fails and clears the spawner, which hands the two unplaced units back:
    // the grid is redrawn with them.
    tap(0);
    EXPECT_EQ(spawner.GetTemplate(), nullptr);
    EXPECT_EQ(spawner.PendingUnits(), 0);
    // The entry held 0 and gets the two pending units back.
    EXPECT_EQ(w.inventory.itemList[0]->amount, 2);
    EXPECT_EQ(cellText(0), "2");

    // With nothing pending a failed tap leaves its cell's trigger off.
    w.inventory.AddItem(&w.pear, 0);
    tap(1);
    EXPECT_FALSE(cell(1)->getComponent<TouchTrigger>()->IsTriggerOn());
    EXPECT_TRUE(cell(0)->getComponent<TouchTrigger>()->IsTriggerOn());
    EXPECT_EQ(spawner.GetTemplate(), nullptr);
}

TEST_F(UI_InventoryTest, ANonStackableTapRemovesTheEntryAndTheGridIsRebuilt) {
    w.inventory.AddItem(&sword, 1);
    w.inventory.AddItem(&w.pear, 3);
    w.g.run(1);
    EXPECT_EQ(cellText(0), "");
    // The sword's entry disappears with its only unit, so the pear's cell becomes number 0.
    tap(0);
    ASSERT_EQ(cellCount(), 1);
    EXPECT_EQ(cellText(0), "3");  // the pear moved up
    EXPECT_EQ(spawner.PendingUnits(), 1);
    // Another template hands the sword back: a new entry at the end.
    tap(0);
    // Still 1, but another unit: the sword went back and a pear took its place.
    EXPECT_EQ(spawner.PendingUnits(), 1);
    ASSERT_EQ(w.inventory.itemList.size(), 2u);
    EXPECT_EQ(w.inventory.itemList[1]->itemDataSO, &sword);
}

TEST_F(UI_InventoryTest, AnEntryWithoutAnAssetShowsNoImageAndItsTapDisarms) {
    w.inventory.AddItem(&w.apple, 2);
    // An entry with no itemDataSO. It is pushed into the list by hand because AddItem starts from
    // an asset, and SetItemList then passes the changed list on.
    auto unknown = std::make_shared<Item>();
    unknown->amount = 4;
    w.inventory.itemList.push_back(unknown);
    w.inventory.SetItemList(w.inventory.itemList);
    w.g.run(1);
    // Leaves an apple pending, so that the disarming tap further down has something to give back.
    tap(0);
    ASSERT_EQ(spawner.PendingUnits(), 1);
    EXPECT_FALSE(cell(1)->find("Image")->activeSelf());
    EXPECT_EQ(cellText(1), "4");
    tap(1);
    EXPECT_EQ(spawner.GetTemplate(), nullptr);
    // The failed tap takes no unit from the entry it was made on.
    EXPECT_EQ(unknown->amount, 4);
    EXPECT_EQ(w.inventory.itemList[0]->amount, 2);  // the pending apple came back
}

TEST_F(UI_InventoryTest, APressOnAnArmedCellReleasedOverTheGroundPlacesOnePaidCopy) {
    w.inventory.AddItem(&w.apple, 2);
    w.g.run(1);
    tap(0);
    const Vec2 from = cellCentre(0);
    w.g.script.moveMouse(from);
    w.g.script.mouseDown(0);
    // The trailing 2 and 3 put the move and the release in later frames than the press; the five
    // frames run cover them all.
    w.g.script.moveMouse(kScreen / 2, 2);
    w.g.script.mouseUp(0, 3);
    w.g.run(5);
    const auto placed = w.g.world.findAll<ItemObject>();
    ASSERT_EQ(placed.size(), 1u);
    const Vec3 at = placed[0]->transform().position();
    EXPECT_NEAR(at.x, 0, 0.05f);
    // The ground's top is at y = 0, so the copy's origin sits half a unit above it.
    EXPECT_NEAR(at.y, 0.5f, 0.05f);
    EXPECT_EQ(spawner.PendingUnits(), 0);

    // The unit is spent: the same gesture again places nothing.
    w.g.script.moveMouse(from);
    w.g.script.mouseDown(0);
    w.g.script.moveMouse(kScreen / 2, 2);
    w.g.script.mouseUp(0, 3);
    w.g.run(5);
    EXPECT_EQ(w.g.world.findAll<ItemObject>().size(), 1u);
    // Only the tap was charged (2 to 1); neither gesture took a further unit.
    EXPECT_EQ(w.inventory.itemList[0]->amount, 1);
}

TEST_F(UI_InventoryTest, WithoutASpawnerATapTakesNothing) {
    // Removed before the first frame, so the panel finds no spawner when it looks for one. The
    // fixture's spawner reference must not be used after this.
    w.g.world.destroyNow(spawner.object());
    w.inventory.AddItem(&w.apple, 2);
    w.g.run(1);
    EXPECT_TRUE(w.g.world.log().contains(
        "UI_Inventory 'Canvas/InventoryPanel': no TouchSpawner in the scene"));
    tap(0);
    // No unit leaves the inventory when there is nothing to hold it as pending.
    EXPECT_EQ(w.inventory.itemList[0]->amount, 2);
}

}  // namespace
}  // namespace altar
