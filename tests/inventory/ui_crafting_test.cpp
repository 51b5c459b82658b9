/*
 * Runs the crafting panel against a working counter and inventory, from choosing a recipe to
 * receiving its output. The fixture builds the panel's child objects by hand, and the tests press
 * its buttons through choose and craft. A craft press takes units from the inventory, lays models
 * on the counter and starts a timed step, whose result arrives as simulated time runs. Tests
 * therefore alternate presses with frames or seconds, then read rows, amounts, counter state and
 * the log. The last test covers a single item row without the panel.
 */
#include "inventory/ui_crafting.h"

#include <gtest/gtest.h>

#include "counters/score_counter.h"
#include "inventory/panel_world.h"
#include "platform/ui/canvas_group.h"

namespace altar {
namespace {

using State = ScoreCounter::State;

// The crafting panel over a scoring counter with two input points inside its placement area.
class UI_CraftingTest : public ::testing::Test {
  protected:
    testing::PanelWorld w;
    ScoreCounter& counter = w.counter<ScoreCounter>("Counter");
    SceneObject& panelObject = w.ui("CraftingPanel", w.canvas);
    UI_Crafting* panel = nullptr;
    Log& log = w.g.world.log();

    void SetUp() override {
        // The order matters: the first input's model goes to the point at -0.5 and the second to
        // the one at 0.5, relative to the counter.
        for (float x : {-0.5f, 0.5f}) {
            SceneObject& point = w.g.world.createObject("Input", &counter.transform());
            point.transform().setLocalPosition({x, 0, 0});
            counter.inputPoints.emplace_back(&point);
        }
        panelObject.addComponent<CanvasGroup>();
        SceneObject& buttons = w.ui("itemSlotContainer", panelObject);
        SceneObject& button = w.ui("itemSlotTemplate", buttons);
        w.image("Background", button);
        button.addComponent<Button>();
        w.image("Image", button);
        w.label("Text", button);
        SceneObject& ingr = w.ui("Ingr", panelObject);
        SceneObject& rows = w.ui("ingrSlotContainer", ingr);
        SceneObject& row = w.ui("ingrSlotTemplate", rows);
        auto& slot = row.addComponent<ItemSlot_UI>();
        slot.itemImage = &w.image("Image", row);
        slot.itemName = &w.label("Text", row);
        // Not linked to a slot field, unlike Count: this label shows the needed number, while
        // Count shows the held one.
        w.label("Amount", row);
        slot.itemCount = &w.label("Count", row);
        w.image("Bg", row);
        SceneObject& craft = w.ui("CraftButton", panelObject);
        w.image("Background", craft);
        auto& craftButton = craft.addComponent<Button>();
        // Added once its child objects exist, and given its counter and button before the first
        // frame runs.
        panel = &panelObject.addComponent<UI_Crafting>();
        panel->craftCounter = Handle<CraftingStation>(&counter);
        panel->btnTrans = &craftButton;
    }

    SceneObject* rows() { return panelObject.find("Ingr/ingrSlotContainer"); }
    // The row must exist, since the result of textAt is dereferenced unchecked. Rows are numbered
    // in the order of the inventory list.
    std::string rowText(int i, std::string_view child) {
        return testing::PanelWorld::textAt(*rows(),
                                           "Row" + std::to_string(i) + "/" + std::string(child))
            ->text;
    }
    // Presses the button directly, without touch input. The Recipe buttons are made by the panel,
    // so tests run a frame before calling this.
    void choose(int recipeButton) {
        panelObject.find("itemSlotContainer/Recipe" + std::to_string(recipeButton))
            ->getComponent<Button>()
            ->invoke();
    }
    void craft() { panel->btnTrans->invoke(); }
    std::int32_t amountOf(const ItemObjectSO& kind) {
        for (const auto& e : w.inventory.itemList) {
            if (e->itemDataSO == &kind) {
                return e->amount;
            }
        }
        // Distinct from 0, which means that an entry exists but is used up.
        return -100;  // no entry
    }
    float alpha() { return panelObject.getComponent<CanvasGroup>()->alpha; }
};

TEST_F(UI_CraftingTest, RecipeButtonsListTheCounterRecipesWithTheirOutputs) {
    auto& cider = w.recipe({&w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider, nullptr};
    w.g.run(1);
    SceneObject* first = panelObject.find("itemSlotContainer/Recipe0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    // The button is labelled with the recipe's output, not with the recipe's own name, Cider.
    EXPECT_EQ(first->find("Text")->getComponent<Text>()->text, "Juice");
    EXPECT_TRUE(first->find("Image")->activeSelf());
    // An empty entry of the list still gets a button, without a picture.
    EXPECT_FALSE(panelObject.find("itemSlotContainer/Recipe1/Image")->activeSelf());
    EXPECT_FALSE(panelObject.find("itemSlotContainer/itemSlotTemplate")->activeSelf());
    EXPECT_FALSE(panelObject.find("Ingr/ingrSlotContainer/ingrSlotTemplate")->activeSelf());
}

TEST_F(UI_CraftingTest, ChoosingShowsOnlyNeededRowsWithNeededAndHeldCounts) {
    // The apple is listed twice, which must become one row needing 2, not two rows.
    auto& cider = w.recipe({&w.apple, &w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    ItemObjectSO other;
    other.setResourcePath("ItemSO/Other");
    w.inventory.AddItem(&w.apple, 3);
    w.inventory.AddItem(&w.pear, 1);
    w.inventory.AddItem(&other, 1);
    w.g.run(1);
    EXPECT_TRUE(panel->SlotDictionary().empty());  // nothing paired before a choice

    choose(0);
    // More than one frame, so that a later refresh would show up if it overwrote the needed count.
    w.g.run(2);
    EXPECT_EQ(panel->curCraft, &cider);
    EXPECT_EQ(counter.currentCraftingRecipeSO, &cider);
    ASSERT_EQ(panel->slots_UI.size(), 3u);
    EXPECT_EQ(panel->SlotDictionary().size(), 3u);
    // The needed count stays next to the held count, frame after frame.
    EXPECT_EQ(rowText(0, "Amount"), "2");
    EXPECT_EQ(rowText(0, "Count"), "3");
    EXPECT_EQ(rowText(0, "Text"), "Apple");
    EXPECT_EQ(rowText(1, "Amount"), "1");
    EXPECT_TRUE(rows()->find("Row0")->activeSelf());
    EXPECT_FALSE(rows()->find("Row2")->activeSelf());  // not an ingredient: hidden

    // A held count change reaches the paired row at once.
    w.inventory.AddItem(&w.apple, 1);
    // No frame has run since the add, so the change itself updated the row: 3 held plus 1 gives 4.
    EXPECT_EQ(rowText(0, "Count"), "4");

    // A list change rebuilds the buttons, not the rows.
    Handle<SceneObject> row0 = rows()->find("Row0");
    // The rebuilt button has the same name, so only a handle can tell the old object from the new
    // one.
    Handle<SceneObject> button0 = panelObject.find("itemSlotContainer/Recipe0");
    w.inventory.SetItemList(w.inventory.itemList);
    EXPECT_TRUE(row0.alive());
    EXPECT_FALSE(button0.alive());
    EXPECT_NE(panelObject.find("itemSlotContainer/Recipe0"), nullptr);
}

TEST_F(UI_CraftingTest, CraftTakesUnitsLaysModelsHidesThePanelAndAddsTheOutputOnce) {
    auto& cider = w.recipe({&w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    w.inventory.AddItem(&w.apple, 1);
    w.inventory.AddItem(&w.pear, 2);
    w.g.run(1);
    choose(0);
    craft();
    // The units are taken within the press, before any frame runs: apples go from 1 to 0 and pears
    // from 2 to 1.
    EXPECT_EQ(amountOf(w.apple), 0);
    EXPECT_EQ(amountOf(w.pear), 1);
    SceneObject* top = counter.counterTopPoint.get();
    ASSERT_EQ(top->childCount(), 2);
    EXPECT_EQ(top->child(0)->name(), "Apple");
    EXPECT_EQ(top->child(0)->transform().position(),
              counter.inputPoints[0]->transform().position());
    EXPECT_EQ(top->child(1)->transform().position(),
              counter.inputPoints[1]->transform().position());
    EXPECT_EQ(top->child(1)->transform().localScale(), Vec3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(counter.state, State::Crafting);

    // The counter changes state during the press, but the panel's visibility is checked only after
    // a frame.
    w.g.run(1);
    EXPECT_EQ(alpha(), 0);
    EXPECT_FALSE(panelObject.getComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(panel->btnTrans->interactable);

    // The craft takes about three seconds and the return to idle about three more. At 3.1 s the
    // output is there and the panel is still hidden; at 6.2 s the counter is idle and the panel is
    // back.
    w.g.runSeconds(3.1f);
    EXPECT_TRUE(log.contains("Have all items for craft"));
    EXPECT_EQ(amountOf(w.juice), 1);
    EXPECT_EQ(alpha(), 0);  // hidden until the counter is idle again
    w.g.runSeconds(3.1f);
    EXPECT_EQ(counter.state, State::Idle);
    EXPECT_EQ(alpha(), 1);
    EXPECT_TRUE(panel->btnTrans->interactable);
    EXPECT_EQ(amountOf(w.juice), 1);  // once

    // A stackable output already held goes up by one.
    w.inventory.AddItem(&w.apple, 1);
    craft();
    w.g.runSeconds(3.1f);
    EXPECT_EQ(amountOf(w.juice), 2);
    // Apple, pear and juice: the used-up entries stay in the list at zero, and the second juice
    // joins the first.
    EXPECT_EQ(w.inventory.itemList.size(), 3u);
}

TEST_F(UI_CraftingTest, OnlyUnitsReallyTakenGetModelsAndAFailedCraftStillConsumes) {
    auto& cider = w.recipe({&w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    w.inventory.AddItem(&w.apple, 1);  // no pear entry at all
    w.g.run(1);
    choose(0);
    // The missing pear does not block the press. The apple is spent, and the step fails only when
    // its time is up.
    craft();
    SceneObject* top = counter.counterTopPoint.get();
    ASSERT_EQ(top->childCount(), 1);
    EXPECT_EQ(top->child(0)->name(), "Apple");
    // Trying to take a pear must not create an entry for it.
    EXPECT_EQ(w.inventory.itemList.size(), 1u);
    w.g.runSeconds(3.1f);
    EXPECT_TRUE(log.contains("No match, try again!"));
    EXPECT_EQ(amountOf(w.juice), -100);
    EXPECT_EQ(amountOf(w.apple), 0);
}

TEST_F(UI_CraftingTest, ExtraInputsGoToTheLastPointWithOneWarning) {
    auto& cider = w.recipe({&w.apple, &w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    // Enough for two crafts of two apples and one pear each, so the warning has two chances to
    // appear.
    w.inventory.AddItem(&w.apple, 4);
    w.inventory.AddItem(&w.pear, 2);
    w.g.run(1);
    choose(0);
    craft();
    SceneObject* top = counter.counterTopPoint.get();
    ASSERT_EQ(top->childCount(), 3);
    // With points 0 and 1, inputs 0 and 1 get their own point and input 2 shares point 1.
    EXPECT_EQ(top->child(2)->transform().position(),
              counter.inputPoints[1]->transform().position());
    // Covers both the craft and the return to idle, so the second press starts a craft of its own.
    w.g.runSeconds(6.5f);
    craft();
    EXPECT_EQ(log.count("UI_Crafting 'Canvas/CraftingPanel': the recipe has more inputs than the "
                        "counter's 2 input points; the extra models go to the last"),
              1u);
}

TEST_F(UI_CraftingTest, NothingWithoutARecipeAndTheCraftStepDiesWithThePanel) {
    auto& cider = w.recipe({&w.apple, &w.pear}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    // Set on the counter directly, so the counter has a recipe while the panel has none chosen.
    // The press below must go by the panel's choice.
    counter.currentCraftingRecipeSO = &cider;
    w.inventory.AddItem(&w.apple, 1);
    w.inventory.AddItem(&w.pear, 1);
    w.g.run(1);
    craft();  // nothing chosen: nothing happens
    EXPECT_EQ(counter.state, State::Idle);
    EXPECT_EQ(amountOf(w.apple), 1);

    // A craft by hand at the counter finishes without a chosen recipe: no output.
    w.item(w.apple, {0, 0, 0});
    w.item(w.pear, {0.3f, 0, 0});
    w.g.run(1);
    counter.Craft();
    w.g.run(1);
    // A direct Craft call finishes by the next frame; the wait of about three seconds belongs to
    // crafts started from the panel.
    EXPECT_EQ(counter.state, State::Finished);
    EXPECT_EQ(amountOf(w.juice), -100);
    // Lets the counter leave Finished before the panel starts its own craft.
    w.g.runSeconds(3.2f);

    choose(0);
    craft();
    // Destroyed while the craft step is still waiting. The step never runs, so the counter stays
    // in Crafting and the success message keeps its count of 1 from the hand craft.
    w.g.world.destroy(panelObject);
    w.g.runSeconds(3.5f);
    EXPECT_EQ(log.count("Have all items for craft"), 1u);  // only the hand craft
    EXPECT_EQ(counter.state, State::Crafting);
}

TEST_F(UI_CraftingTest, TheCraftStepDiesWithTheCounterToo) {
    auto& cider = w.recipe({&w.apple}, "Cider");
    counter.craftingRecipeSOList = {&cider};
    w.inventory.AddItem(&w.apple, 1);
    w.g.run(1);
    choose(0);
    craft();
    w.g.world.destroy(counter.object());
    w.g.runSeconds(3.5f);
    // A completed step logs either success or failure, so both messages have to be absent to show
    // that it never ran.
    EXPECT_FALSE(log.contains("Have all items for craft"));
    EXPECT_FALSE(log.contains("No match, try again!"));
    EXPECT_EQ(amountOf(w.juice), -100);
}

TEST(ItemSlotUiTest, AnEntryWithoutAnAssetKeepsItsAmountAndNameWhileItsRowIsCleared) {
    testing::PanelWorld w;
    SceneObject& row = w.ui("Row", w.canvas);
    auto& slot = row.addComponent<ItemSlot_UI>();
    Image& image = w.image("Image", row);
    slot.itemImage = &image;
    slot.itemCount = &w.label("Count", row);
    auto entry = std::make_shared<Item>();
    entry->amount = 5;
    entry->itemDataStr = "Retired";
    slot.Init(entry);
    slot.UpdateUISlot();
    EXPECT_EQ(entry->amount, 5);
    EXPECT_EQ(entry->itemDataStr, "Retired");
    // The picture is cleared and made fully transparent, but the count is still shown, because the
    // amount belongs to the entry and not to the asset.
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_EQ(slot.itemCount->text, "5");

    // The row already holds this entry, so changing it and calling UpdateUISlot is enough, with no
    // second Init. The picture turns opaque again, and an amount of zero is written as "0", not
    // left blank.
    entry->itemDataSO = &w.apple;
    entry->amount = 0;
    slot.UpdateUISlot();
    EXPECT_EQ(image.color, Color(1, 1, 1, 1));
    EXPECT_EQ(slot.itemCount->text, "0");
}

}  // namespace
}  // namespace altar
