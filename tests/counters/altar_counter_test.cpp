/*
 * Checks an altar that compares the items lying on it with a recipe and ends the level through the
 * controller. Craft decides at once and sets the state, while the ending, its stars and the
 * success actions come three seconds of game time later. The fixture gives the controller a goal
 * that the altar takes over when frames run, and records reported states, endings and success
 * calls. Further tests cover the choice of recipe, refused items and the panel.
 */
#include "counters/altar_counter.h"

#include <gtest/gtest.h>

#include "counters/counter_world.h"
#include "counters/player_interact.h"

namespace altar {
namespace {

using AltarState = AltarCounter::State;

class AltarCounterTest : public ::testing::Test {
  protected:
    testing::CounterWorld w;
    AltarCounter& altar = w.counter<AltarCounter>("Altar");
    const CraftingRecipeSO& goal = w.recipe({&w.apple, &w.pear}, "Goal");
    testing::CallCounter& hits =
        w.g.world.createObject("Hits").addComponent<testing::CallCounter>();
    std::vector<AltarState> reported;
    Log& log = w.g.world.log();

    // The goal is given to the controller, not to the altar, so a test has to run a frame before
    // Craft unless it assigns a recipe itself.
    void SetUp() override {
        w.controller.goal = &goal;
        altar.VfxSpawnItem = &w.protos.effect("Glow");
        // CallCounter's Hit stands for the success actions, so hits.calls tells how often they
        // ran.
        altar.OnSuccess.push_back({&hits.object(), "CallCounter", "Hit", nullptr});
        altar.OnStateChanged.add(
            [this](AltarCounter*, const AltarCounter::OnStateChangedEventArgs& a) {
                reported.push_back(a.state);
            });
    }
};

TEST_F(AltarCounterTest, AdoptsTheAnnouncedGoalKeepingTheAuthoredRecipeUntilThen) {
    const auto& authored = w.recipe({&w.pear}, "Authored");
    altar.currentCraftingRecipeSO = &authored;
    w.controller.announcing = false;
    w.g.run(2);
    EXPECT_EQ(altar.currentCraftingRecipeSO, &authored);
    w.controller.announcing = true;
    w.g.run(1);
    EXPECT_EQ(altar.currentCraftingRecipeSO, &goal);
}

TEST_F(AltarCounterTest, SuccessShowsTheEffectAtOnceAndEndsWithThreeStarsThreeSecondsLater) {
    // Handles report whether the object still exists, which a plain reference could not once it
    // was destroyed.
    Handle<SceneObject> apple = &w.item(w.apple, {0.5f, 0, 0});
    Handle<SceneObject> pear = &w.item(w.pear, {-0.5f, 0, 0});
    w.g.run(1);
    // The idle frame above has been reported already; clearing leaves what Craft itself adds.
    reported.clear();

    altar.Craft();
    EXPECT_TRUE(log.contains("Have all items for craft"));
    EXPECT_EQ(altar.state, AltarState::Finished);
    EXPECT_EQ(reported, std::vector<AltarState>{AltarState::Finished});
    SceneObject* glow = w.g.world.findObject("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->activeSelf());
    EXPECT_EQ(glow->transform().position(), altar.counterTopPoint->transform().position());

    // 2.8 s is short of the three-second delay and 3.1 s is past it. The actions run with the
    // ending, not with Craft.
    w.g.runSeconds(2.8f);
    EXPECT_TRUE(w.controller.endings.empty());
    EXPECT_EQ(hits.calls, 0);
    w.g.runSeconds(0.3f);
    EXPECT_EQ(w.controller.endings, std::vector<std::int32_t>{3});
    EXPECT_EQ(hits.calls, 1);
    EXPECT_EQ(altar.state, AltarState::Idle);
    EXPECT_TRUE(apple.alive());  // the altar consumes nothing
    EXPECT_TRUE(pear.alive());

    // A second craft after the end asks again; the controller opens no second popup itself.
    altar.Craft();
    // The items still lie there, so this craft succeeds too and ends after its own three seconds.
    w.g.runSeconds(3.1f);
    EXPECT_EQ(w.controller.endings, (std::vector<std::int32_t>{3, 3}));
    EXPECT_EQ(hits.calls, 2);
}

TEST_F(AltarCounterTest, AMissingIngredientEndsWithNoStarsAndRunsNoSuccessActions) {
    Handle<SceneObject> apple = &w.item(w.apple, {0.5f, 0, 0});
    w.g.run(1);
    altar.Craft();
    EXPECT_TRUE(log.contains("No match, Dont even try!"));
    EXPECT_EQ(altar.state, AltarState::Failed);
    EXPECT_EQ(w.g.world.findObject("Glow"), nullptr);
    // A failed craft waits just as long before it ends, with no stars.
    w.g.runSeconds(3.1f);
    EXPECT_EQ(w.controller.endings, std::vector<std::int32_t>{0});
    EXPECT_EQ(hits.calls, 0);
    EXPECT_EQ(altar.state, AltarState::Idle);
    EXPECT_TRUE(apple.alive());
}

// The end without stars says what the altar's own comparison found missing: each missing
// entry by its display name (its asset's name when it has none), in the recipe's order.
TEST_F(AltarCounterTest, ANoStarEndSaysWhichIngredientsWereMissing) {
    w.pear.fruitName = "Green pear";
    w.g.run(1);
    altar.Craft();  // nothing placed
    w.g.runSeconds(3.1f);
    // The apple joins the empty altar, so the second reason names the pear alone.
    w.item(w.apple, {0.5f, 0, 0});
    w.g.run(1);
    altar.Craft();
    w.g.runSeconds(3.1f);
    EXPECT_EQ(w.controller.reasons,
              (std::vector<std::string>{"Missing at the altar: Apple, Green pear",
                                        "Missing at the altar: Green pear"}));
    EXPECT_EQ(w.controller.endings, (std::vector<std::int32_t>{0, 0}));
}

TEST_F(AltarCounterTest, LogsEveryColliderTheSearchMeets) {
    w.item(w.apple, {0.5f, 0, 0});
    // A collider without an item: the search has to step over it when it compares ingredients, yet
    // still log it.
    SceneObject& stone = w.g.world.createObject("Stone");
    stone.addComponent<BoxCollider>().size = Vec3(0.2f, 0.2f, 0.2f);
    w.g.run(1);
    altar.Craft();
    EXPECT_TRUE(log.contains("Area (BoxCollider)"));
    EXPECT_TRUE(log.contains("Apple (BoxCollider)"));
    EXPECT_TRUE(log.contains("Stone (BoxCollider)"));
    EXPECT_EQ(altar.state, AltarState::Failed);  // the stone is no item; the pear is missing
}

TEST_F(AltarCounterTest, PauseHoldsTheEndOfTheLevel) {
    w.item(w.apple, {0.5f, 0, 0});
    w.item(w.pear, {-0.5f, 0, 0});
    w.g.run(1);
    altar.Craft();
    w.g.runSeconds(1);
    // 1 s has run. The ten seconds at scale 0 add nothing, so 1.8 s more makes 2.8 and the last
    // 0.3 reaches 3.1.
    w.g.world.setTimeScale(0);
    w.g.runSeconds(10);
    EXPECT_TRUE(w.controller.endings.empty());
    w.g.world.setTimeScale(1);
    w.g.runSeconds(1.8f);
    EXPECT_TRUE(w.controller.endings.empty());
    w.g.runSeconds(0.3f);
    EXPECT_EQ(w.controller.endings, std::vector<std::int32_t>{3});
}

TEST_F(AltarCounterTest, TheCompletionNeedsBothTheAltarAndTheController) {
    w.item(w.apple, {0.5f, 0, 0});
    w.item(w.pear, {-0.5f, 0, 0});
    w.g.run(1);
    altar.Craft();
    // The controller goes while the ending is pending: the altar logs that it cannot end the
    // level, but its success actions still run.
    w.g.world.destroy(w.controller.object());
    w.g.runSeconds(3.1f);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "AltarCounter 'Altar': no level controller to end the level"));
    EXPECT_EQ(hits.calls, 1);

    auto& second = w.counter<AltarCounter>("SecondAltar");
    // Set by hand because no controller is left to announce a goal. The copied actions would raise
    // hits.calls if the dropped completion still ran.
    second.currentCraftingRecipeSO = &goal;
    second.OnSuccess = altar.OnSuccess;
    second.Craft();
    w.g.world.destroy(second.object());
    w.g.runSeconds(3.1f);
    EXPECT_EQ(hits.calls, 1);  // the altar went first: its completion is dropped
}

TEST_F(AltarCounterTest, CraftWithoutRecipeLogsAndDoesNothing) {
    w.controller.announcing = false;
    w.g.run(1);
    altar.Craft();
    EXPECT_TRUE(log.contains(LogLevel::Error, "AltarCounter 'Altar': Craft without a recipe"));
    // Without a recipe the altar stays idle and starts no delay, hence no ending after 3.1 s.
    EXPECT_EQ(altar.state, AltarState::Idle);
    w.g.runSeconds(3.1f);
    EXPECT_TRUE(w.controller.endings.empty());
}

TEST_F(AltarCounterTest, IdleAndCraftingAreReportedEveryFrame) {
    w.g.run(2);
    EXPECT_EQ(reported, std::vector<AltarState>(2, AltarState::Idle));
    reported.clear();
    altar.state = AltarState::Crafting;
    w.g.run(2);
    EXPECT_EQ(reported, std::vector<AltarState>(2, AltarState::Crafting));
    reported.clear();
    altar.state = AltarState::Failed;
    // Unlike Idle and Crafting, a failed state is not repeated by the frames that follow.
    w.g.run(2);
    EXPECT_TRUE(reported.empty());
}

TEST_F(AltarCounterTest, NextRecipeSelectsTheFirstWhenThereIsNone) {
    const CraftingRecipeSO* a = &w.recipe({&w.apple}, "A");
    const CraftingRecipeSO* b = &w.recipe({&w.pear}, "B");
    struct Case {
        const char* what;
        std::vector<const CraftingRecipeSO*> list;
        const CraftingRecipeSO* current;
        const CraftingRecipeSO* next;
    };
    const Case cases[] = {
        {"none selects the first", {a, b}, nullptr, a},
        {"last wraps to first", {a, b}, b, a},
        {"not in the list selects the first", {a, b}, &goal, a},
        {"an empty list changes nothing", {}, nullptr, nullptr},
    };
    auto& player = w.g.world.createObject("Player").addComponent<PlayerInteract>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        altar.craftingRecipeSOList = c.list;
        altar.currentCraftingRecipeSO = c.current;
        // From b at index 1 of 2 the step wraps to 0. No frame runs in the loop, so the announced
        // goal cannot replace the recipe being tested.
        altar.InteractAlternate(player);
        EXPECT_EQ(altar.currentCraftingRecipeSO, c.next);
    }
}

TEST_F(AltarCounterTest, TryAddKitchenObjectAndThePanel) {
    altar.currentCraftingRecipeSO = &goal;
    // The apple is in the goal recipe and the juice is not, so one is taken and the other leaves
    // the list as it was.
    auto& apple = *w.item(w.apple, {20, 0, 0}).getComponent<ItemObject>();
    auto& juice = *w.item(w.juice, {21, 0, 0}).getComponent<ItemObject>();
    EXPECT_TRUE(altar.TryAddKitchenObject(apple));
    EXPECT_FALSE(altar.TryAddKitchenObject(juice));
    ASSERT_EQ(altar.inputIngredientKitchenObjectList.size(), 1u);

    auto& player = w.g.world.createObject("Player").addComponent<PlayerInteract>();
    // Each Interact flips the panel within the call: shown at 1, hidden at 0.
    altar.Interact(player.transform());
    EXPECT_EQ(testing::panelAlpha(altar), 1.0f);
    altar.Interact(player.transform());
    EXPECT_EQ(testing::panelAlpha(altar), 0.0f);
}

}  // namespace
}  // namespace altar
