/*
 * Checks ScoreCounter as a small state machine together with the score label it keeps up to date.
 * Craft compares the items around the counter with the current recipe, enters Finished or Failed
 * at once, and schedules a completion three seconds of game time later that returns it to Idle.
 * Idle frames list the items of the whole scene with their scores, and the label shows their sum
 * as a percentage of the level's Star3Score. Crafting looks at a box around the counter while
 * scoring does not, so many tests place items far away to affect the score alone.
 */
#include "counters/score_counter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "counters/counter_world.h"
#include "counters/plate_kitchen_object.h"
#include "counters/player_interact.h"

namespace altar {
namespace {

using State = ScoreCounter::State;

// The counter stands at the origin with the default 2 x 1 x 2 area. The reported list collects
// every state the counter announces, including one Idle per idle frame, so tests clear it before
// the part they examine.
class ScoreCounterTest : public ::testing::Test {
  protected:
    testing::CounterWorld w;
    ScoreCounter& counter = w.counter<ScoreCounter>("Counter");
    std::vector<State> reported;
    Log& log = w.g.world.log();

    void SetUp() override {
        counter.OnStateChanged.add(
            [this](ScoreCounter*, const ScoreCounter::OnStateChangedEventArgs& a) {
                reported.push_back(a.state);
            });
        counter.VfxSpawnItem = &w.protos.effect("Sparkle");
    }
};

TEST_F(ScoreCounterTest, SuccessConsumesOneItemPerEntryAndShowsTheOutputForThreeSeconds) {
    // Three apples lie in reach but the recipe lists two. The items are matched one per entry, and
    // the apple created last is the one left over.
    const auto& recipe = w.recipe({&w.apple, &w.apple, &w.pear}, "Cider");
    counter.currentCraftingRecipeSO = &recipe;
    Handle<SceneObject> a1 = &w.item(w.apple, {0.5f, 0, 0});
    Handle<SceneObject> a2 = &w.item(w.apple, {-0.5f, 0, 0});
    Handle<SceneObject> pear = &w.item(w.pear, {0, 0, 0.5f});
    Handle<SceneObject> a3 = &w.item(w.apple, {0, 0, -0.5f});
    w.g.run(1);
    // Drops the Idle report of the frame just run, so that what follows comes from Craft.
    reported.clear();

    counter.Craft();
    EXPECT_TRUE(log.contains("Have all items for craft"));
    EXPECT_EQ(counter.state, State::Finished);
    EXPECT_EQ(reported, std::vector<State>{State::Finished});
    SceneObject* top = counter.counterTopPoint.get();
    ASSERT_EQ(top->childCount(), 1);
    Handle<SceneObject> shown = top->child(0);
    EXPECT_EQ(shown->name(), "Juice");
    SceneObject* sparkle = w.g.world.findObject("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->transform().position(), top->transform().position());

    w.g.run(1);  // the consumed items go at the end of the frame
    EXPECT_FALSE(a1.alive());
    EXPECT_FALSE(a2.alive());
    EXPECT_FALSE(pear.alive());
    EXPECT_TRUE(a3.alive());  // the third apple was not needed

    // Together with the frame above this stays just under the three seconds; the 0.3 s further
    // down brings the total past 3.1 s and triggers the completion.
    w.g.runSeconds(2.8f);
    EXPECT_TRUE(shown.alive());
    EXPECT_EQ(counter.state, State::Finished);
    w.g.runSeconds(0.3f);
    EXPECT_FALSE(shown.alive());
    EXPECT_EQ(counter.state, State::Idle);
}

TEST_F(ScoreCounterTest, AFailedCraftDestroysTheMatchedItemsThreeSecondsLater) {
    const auto& recipe = w.recipe({&w.apple, &w.apple, &w.pear}, "Cider");
    counter.currentCraftingRecipeSO = &recipe;
    // One apple for two apple entries makes the craft fail. The apple and the pear were still
    // matched, so they are lost, while the apple at x = 9 lies beyond the search box and survives.
    Handle<SceneObject> apple = &w.item(w.apple, {0.5f, 0, 0});
    Handle<SceneObject> pear = &w.item(w.pear, {-0.5f, 0, 0});
    Handle<SceneObject> outside = &w.item(w.apple, {9, 0, 0});
    w.g.run(1);
    reported.clear();

    counter.Craft();
    EXPECT_EQ(counter.state, State::Failed);
    EXPECT_TRUE(log.contains("No match, try again!"));
    EXPECT_FALSE(log.contains("Have all items for craft"));
    EXPECT_EQ(counter.counterTopPoint->childCount(), 0);
    EXPECT_EQ(w.g.world.findObject("Sparkle"), nullptr);

    w.g.runSeconds(2.8f);
    EXPECT_TRUE(apple.alive());
    EXPECT_TRUE(pear.alive());
    EXPECT_EQ(counter.state, State::Failed);
    w.g.runSeconds(0.3f);
    EXPECT_FALSE(apple.alive());
    EXPECT_FALSE(pear.alive());
    EXPECT_TRUE(outside.alive());
    EXPECT_EQ(counter.state, State::Idle);
    // Failed is never reported; Idle is reported again once it is back.
    EXPECT_EQ(std::count(reported.begin(), reported.end(), State::Failed), 0);
    EXPECT_EQ(reported.back(), State::Idle);
}

TEST_F(ScoreCounterTest, EmptyAreaFailsAndAnEmptyRecipeSucceeds) {
    const auto& needsApple = w.recipe({&w.apple}, "AppleOnly");
    counter.currentCraftingRecipeSO = &needsApple;
    // No frame has run yet: Craft searches the area itself and does not depend on the idle list.
    counter.Craft();
    EXPECT_EQ(counter.state, State::Failed);
    w.g.runSeconds(3.1f);
    EXPECT_EQ(counter.state, State::Idle);

    const auto& nothing = w.recipe({}, "Nothing");
    counter.currentCraftingRecipeSO = &nothing;
    Handle<SceneObject> apple = &w.item(w.apple, {0, 0, 0});
    // With no entries to fill, the recipe counts as complete even though an apple lies in the
    // area.
    counter.Craft();
    EXPECT_EQ(counter.state, State::Finished);
    w.g.run(1);
    EXPECT_TRUE(apple.alive());  // nothing was needed, nothing is consumed
}

TEST_F(ScoreCounterTest, AnItemWithTwoCollidersFillsTwoEntries) {
    const auto& recipe = w.recipe({&w.apple, &w.apple}, "TwoApples");
    counter.currentCraftingRecipeSO = &recipe;
    SceneObject& apple = w.item(w.apple, {0, 0, 0});
    // The search yields one hit per collider, so this single apple is matched once for each of its
    // two boxes and satisfies both entries.
    apple.addComponent<BoxCollider>().center = Vec3(0.3f, 0, 0);
    counter.Craft();
    EXPECT_EQ(counter.state, State::Finished);
    w.g.run(1);
    EXPECT_EQ(w.g.world.findObject("Apple"), nullptr);  // destroying it twice is harmless
}

// The box searched is centred on the area's world bounds, reaches their full size to each
// side and is turned like the area. An area of 4 x 1 x 0.2 turned a quarter about y has world
// bounds 0.2 x 1 x 4; turned again, the box searched spans x -4..4 and z -0.2..0.2.
TEST_F(ScoreCounterTest, TheSearchBoxIsTwiceTheAreaAndTurnedLikeIt) {
    struct Case {
        const char* what;
        Vec3 areaSize;
        Vec3 areaTurn;  // euler degrees
        Vec3 itemAt;
        bool found;
    };
    // For the unturned 2 x 1 x 2 area the search box spans -2..2 in x and z. An item at 1.8 is
    // inside it, while the one at 2.5 starts at 2.4 and is missed. In the last case z = 1.5 lies
    // within the turned area's own -2..2 but outside the -0.2..0.2 of the search box.
    const Case cases[] = {
        {"inside the area", {2, 1, 2}, {}, {0.5f, 0, 0}, true},
        {"outside the area, inside twice its size", {2, 1, 2}, {}, {1.8f, 0, 0}, true},
        {"beyond twice its size", {2, 1, 2}, {}, {2.5f, 0, 0}, false},
        {"along the turned box", {4, 1, 0.2f}, {0, 90, 0}, {3.5f, 0, 0}, true},
        {"inside the area but off the turned box", {4, 1, 0.2f}, {0, 90, 0}, {0, 0, 1.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::CounterWorld cw;
        auto& sc = cw.counter<ScoreCounter>("Counter", {}, c.areaSize);
        // Turned before Craft, which reads the area's bounds and rotation when it is called.
        sc.placeItemsArea->transform().setLocalEulerAngles(c.areaTurn);
        sc.currentCraftingRecipeSO = &cw.recipe({&cw.apple}, "AppleOnly");
        cw.item(cw.apple, c.itemAt);
        sc.Craft();
        EXPECT_EQ(sc.state, c.found ? State::Finished : State::Failed);
    }
}

TEST_F(ScoreCounterTest, ScoreTextIsTheListedSumOverStar3Score) {
    struct Case {
        std::vector<std::int32_t> scores;
        std::int32_t star3;
        const char* text;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Five items of score 1 against 9 give 5 / 9 = 55.6%. Zero is written as ".0%", without a
    // leading digit. Two kMin scores stop at kMin, and kMin / kMax rounds to -100.0%.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, 9, "55.6%"},
        {{1, 1, 1, 1, 1}, 0, ".0%"},  // a level without a full score shows nothing earned
        {{}, 9, ".0%"},
        {{2, 3}, 10, "50.0%"},
        {{kMax, kMax}, kMax, "100.0%"},  // the sum stops at the limit instead of wrapping
        {{kMin, kMin}, kMax, "-100.0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        testing::CounterWorld cw;
        cw.level.Star3Score = c.star3;
        auto& sc = cw.counter<ScoreCounter>("Counter");
        for (std::size_t i = 0; i < c.scores.size(); ++i) {
            // From x = 10 on the items are far outside the placement area, yet they count, because
            // the list covers the whole scene.
            cw.item(cw.apple, {10.0f + static_cast<float>(i), 0, 0}, c.scores[i]);
        }
        cw.g.run(2);  // the first idle frame lists the items, the next one scores them
        EXPECT_EQ(testing::scoreText(sc), c.text);
        EXPECT_EQ(sc.object().find("Panel/Caption")->getComponent<Text>()->text, "Caption");
        if (c.star3 == 0) {
            EXPECT_EQ(sc.currentTotalScore, 0.0f);
        }
    }
}

TEST_F(ScoreCounterTest, ScoresAgainstTheAuthoredControllerOrElseTheRunningOne) {
    for (int i = 0; i < 5; ++i) {
        w.item(w.apple, {10.0f + static_cast<float>(i), 0, 0});
    }
    w.g.run(2);
    // Star3Score is left at its default here; five items giving 55.6% means it is 9.
    EXPECT_EQ(testing::scoreText(counter), "55.6%");  // no gameManager: the running controller

    LevelNodeSO other;
    other.Star3Score = 10;
    auto& authored = w.g.world.createObject("Other").addComponent<testing::StandInLevel>();
    authored.node = &other;
    // StandInLevel claims Instance in onCreate, so the second one would take over as the running
    // controller. With the first one put back, 50.0% (5 of 10) can only come from gameManager.
    LevelController::Instance = &w.controller;  // the scene's controller stays the running one
    counter.gameManager = &authored;
    w.g.run(1);
    EXPECT_EQ(testing::scoreText(counter), "50.0%");
}

// While a craft runs the score is the sum over the list of the last idle frame, even though
// the consumed items are gone: each score was taken when the item was listed.
TEST_F(ScoreCounterTest, TheScoreOfConsumedItemsStaysUntilTheListIsRefreshed) {
    counter.currentCraftingRecipeSO = &w.recipe({&w.apple, &w.apple, &w.apple}, "ThreeApples");
    for (int i = 0; i < 3; ++i) {
        // The apples at x = 0, 0.3 and 0.6 are within the search box and get consumed. The pears
        // at 10 and 11 are out of its reach but add to the score, which makes 5 of 9 before the
        // craft and 2 of 9 after the list is refreshed.
        w.item(w.apple, {0.3f * static_cast<float>(i), 0, 0});
    }
    w.item(w.pear, {10, 0, 0});
    w.item(w.pear, {11, 0, 0});
    w.g.run(2);
    EXPECT_EQ(testing::scoreText(counter), "55.6%");

    counter.Craft();
    w.g.run(5);  // apples destroyed, the list is not refreshed while Finished
    EXPECT_EQ(counter.state, State::Finished);
    EXPECT_EQ(testing::scoreText(counter), "55.6%");

    w.g.runSeconds(3.2f);  // back to Idle: two pears left, the shown output is gone
    EXPECT_EQ(counter.state, State::Idle);
    EXPECT_EQ(testing::scoreText(counter), "22.2%");
}

TEST_F(ScoreCounterTest, IdleAndCraftingAreReportedEveryFrameFinishedOnceFailedNever) {
    w.g.run(3);
    EXPECT_EQ(reported, std::vector<State>(3, State::Idle));

    reported.clear();
    // Set directly, without Craft, so no completion is scheduled and the state holds until the
    // next Craft.
    counter.state = State::Crafting;  // as the crafting panel does when a craft starts
    w.g.run(2);
    EXPECT_EQ(reported, std::vector<State>(2, State::Crafting));

    reported.clear();
    counter.currentCraftingRecipeSO = &w.recipe({}, "Nothing");
    counter.Craft();
    w.g.run(2);
    // The single report comes from Craft itself; the two frames after it add nothing.
    EXPECT_EQ(reported, std::vector<State>{State::Finished});

    reported.clear();
    w.g.runSeconds(3.1f);
    counter.currentCraftingRecipeSO = &w.recipe({&w.pear}, "Pear");
    // The number of idle frames since the return to Idle depends on the frame length, so the count
    // is remembered and compared instead of being fixed.
    const std::size_t idleFrames = reported.size();
    counter.Craft();
    w.g.run(3);
    EXPECT_EQ(reported.size(), idleFrames);  // nothing while Failed
}

TEST_F(ScoreCounterTest, PauseHoldsTheCompletion) {
    Handle<SceneObject> apple = &w.item(w.apple, {0, 0, 0});
    w.item(w.pear, {0.5f, 0, 0});
    // Asks for two pears where one exists, so the craft fails and its completion would destroy the
    // apple.
    counter.currentCraftingRecipeSO = &w.recipe({&w.apple, &w.pear, &w.pear}, "Fails");
    counter.Craft();
    w.g.runSeconds(1);
    w.g.world.setTimeScale(0);
    // Ten seconds of frames at time scale 0 do not advance the completion. Only the 1 s before and
    // the 1.8 s after count, 2.8 s in all, so Failed still holds until the last 0.3 s.
    w.g.runSeconds(10);
    EXPECT_EQ(counter.state, State::Failed);
    EXPECT_TRUE(apple.alive());
    w.g.world.setTimeScale(1);
    w.g.runSeconds(1.8f);
    EXPECT_EQ(counter.state, State::Failed);
    w.g.runSeconds(0.3f);
    EXPECT_EQ(counter.state, State::Idle);
    EXPECT_FALSE(apple.alive());
}

TEST_F(ScoreCounterTest, CompletionsToleratePrematureDestroysAndDieWithTheCounter) {
    counter.currentCraftingRecipeSO = &w.recipe({&w.apple, &w.pear, &w.pear}, "Fails");
    Handle<SceneObject> apple = &w.item(w.apple, {0, 0, 0});
    Handle<SceneObject> pear = &w.item(w.pear, {0.5f, 0, 0});
    counter.Craft();
    // The completion still has this apple among its matched items. It must skip the dead one and
    // go on to destroy the pear and return to Idle.
    w.g.world.destroy(*apple);  // consumed elsewhere before the completion
    w.g.runSeconds(3.2f);
    EXPECT_FALSE(pear.alive());
    EXPECT_EQ(counter.state, State::Idle);

    // Two crafts within 3 s complete on their own schedules; the second one's completion is
    // dropped when the counter goes first.
    Handle<SceneObject> a2 = &w.item(w.apple, {0, 0, 0});
    counter.Craft();
    w.g.runSeconds(1);
    Handle<SceneObject> p2 = &w.item(w.pear, {0.5f, 0, 0});
    counter.Craft();
    // Now 3.2 s after the first craft and 2.2 s after the second. The first completion has
    // destroyed the apple it matched; the pear was placed later and waits for the second one, due
    // at 4 s.
    w.g.runSeconds(2.2f);
    EXPECT_FALSE(a2.alive());
    EXPECT_TRUE(p2.alive());
    EXPECT_EQ(counter.state, State::Idle);  // the first completion ended the second craft too
    w.g.world.destroy(counter.object());
    // Runs past the 4 s mark. The pear survives because the pending completion went with its
    // counter.
    w.g.runSeconds(2);
    EXPECT_TRUE(p2.alive());
}

TEST_F(ScoreCounterTest, CraftWithoutRecipeOrAreaLogsAndDoesNothing) {
    Handle<SceneObject> apple = &w.item(w.apple, {0, 0, 0});
    counter.Craft();
    EXPECT_TRUE(log.contains(LogLevel::Error, "ScoreCounter 'Counter': Craft without a recipe"));
    EXPECT_EQ(counter.state, State::Idle);

    counter.currentCraftingRecipeSO = &w.recipe({&w.apple}, "AppleOnly");
    // With a recipe now in place, the missing area is the one remaining reason for Craft to stop.
    counter.placeItemsArea.reset();
    counter.Craft();
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "ScoreCounter 'Counter': Craft without a placeItemsArea"));
    EXPECT_EQ(counter.state, State::Idle);
    // Waits longer than a completion takes, to show that neither refused call scheduled one.
    w.g.runSeconds(3.2f);
    EXPECT_TRUE(apple.alive());
}

TEST_F(ScoreCounterTest, NextRecipeStepsThroughTheList) {
    const CraftingRecipeSO* a = &w.recipe({&w.apple}, "A");
    const CraftingRecipeSO* b = &w.recipe({&w.pear}, "B");
    const CraftingRecipeSO* stray = &w.recipe({}, "Stray");
    struct Case {
        const char* what;
        std::vector<const CraftingRecipeSO*> list;
        const CraftingRecipeSO* current;
        const CraftingRecipeSO* next;
    };
    // The current recipe is looked up in the list to find its successor. A null current is left
    // alone even though the list has entries, and an empty list leaves the current recipe as it
    // is.
    const Case cases[] = {
        {"first to second", {a, b}, a, b},
        {"last wraps to first", {a, b}, b, a},
        {"not in the list selects the first", {a, b}, stray, a},
        {"none stays none", {a, b}, nullptr, nullptr},
        {"an empty list changes nothing", {}, a, a},
    };
    auto& player = w.g.world.createObject("Player").addComponent<PlayerInteract>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        counter.craftingRecipeSOList = c.list;
        counter.currentCraftingRecipeSO = c.current;
        counter.InteractAlternate(player);
        EXPECT_EQ(counter.currentCraftingRecipeSO, c.next);
    }
}

TEST_F(ScoreCounterTest, InteractTogglesThePanelAndThePlayerOperationsChangeNothingElse) {
    auto& player = w.g.world.createObject("Player").addComponent<PlayerInteract>();
    // Interact has two overloads. The one taking a Transform, used here, toggles the panel; the
    // one taking the player, called further down, must leave it closed.
    counter.Interact(player.transform());
    EXPECT_TRUE(counter.isOpen);
    EXPECT_EQ(testing::panelAlpha(counter), 1.0f);
    counter.Interact(player.transform());
    EXPECT_FALSE(counter.isOpen);
    EXPECT_EQ(testing::panelAlpha(counter), 0.0f);
    EXPECT_EQ(counter.GetInteractText(), "(E) Interact");

    auto& holder = w.g.world.createObject("Bag").addComponent<InventoryHolder>();
    // The bag holds what the recipe needs, so a transfer would have something to take. The amount
    // staying at 2 shows that none took place.
    holder.inventorySystem.AddItem(&w.apple, 2);
    counter.inventoryHolder = &holder;
    counter.currentCraftingRecipeSO = &w.recipe({&w.apple}, "AppleOnly");
    // Emptied so that the check at the end covers just the two calls below. BaseCounter logs a
    // line for each of these operations, so an empty capture also shows that its versions are not
    // run.
    log.clearCapture();
    counter.Interact(player);
    counter.InteractTransferItem(player);
    EXPECT_FALSE(counter.isOpen);
    ASSERT_EQ(holder.inventorySystem.itemList.size(), 1u);
    EXPECT_EQ(holder.inventorySystem.itemList[0]->amount, 2);
    EXPECT_TRUE(log.captured().empty());
}

TEST_F(ScoreCounterTest, TryAddKitchenObjectListsOnlyIngredientsOfTheCurrentRecipe) {
    auto& apple = *w.item(w.apple, {20, 0, 0}, 4).getComponent<ItemObject>();
    auto& pear = *w.item(w.pear, {21, 0, 0}).getComponent<ItemObject>();
    EXPECT_FALSE(counter.TryAddKitchenObject(apple));  // no recipe yet
    counter.currentCraftingRecipeSO = &w.recipe({&w.apple}, "AppleOnly");
    EXPECT_TRUE(counter.TryAddKitchenObject(apple));
    EXPECT_FALSE(counter.TryAddKitchenObject(pear));
    ASSERT_EQ(counter.inputItemObjectList.size(), 1u);
    EXPECT_EQ(counter.inputItemObjectList[0].itemObject.get(), &apple);
    // Called directly instead of running a frame, since an idle frame would rebuild the list from
    // the scene and count the pear as well. The listed apple alone gives 4 of 9.
    counter.UpdateScore();
    EXPECT_EQ(testing::scoreText(counter), "44.4%");
}

// Each idle frame lists every item of the scene (plates too) in creation order with the score
// it has then, as items come, go and change.
TEST_F(ScoreCounterTest, TheIdleListFollowsItemsAsTheyComeGoAndChange) {
    // Copies the list as pairs of item and stored score, so that one comparison covers order,
    // membership and the score taken at listing time.
    auto listed = [this] {
        std::vector<std::pair<const ItemObject*, std::int32_t>> out;
        for (const auto& entry : counter.inputItemObjectList) {
            out.emplace_back(entry.itemObject.get(), entry.objectScore);
        }
        return out;
    };
    auto* a = w.item(w.apple, {10, 0, 0}, 1).getComponent<ItemObject>();
    SceneObject& b = w.item(w.apple, {11, 0, 0}, 2);
    auto* c = w.item(w.pear, {12, 0, 0}, 3).getComponent<ItemObject>();
    w.g.run(1);
    using List = decltype(listed());
    EXPECT_EQ(listed(), (List{{a, 1}, {b.getComponent<ItemObject>(), 2}, {c, 3}}));

    w.g.world.destroy(b);
    auto* plate = &w.g.world.createObject("Plate").addComponent<PlateKitchenObject>();
    // A plate is an item too, and its score enters the sum like the others.
    plate->objectScore = 4;
    auto* d = w.item(w.pear, {13, 0, 0}, 5).getComponent<ItemObject>();
    a->objectScore = 7;
    // b goes at the end of the first frame; the label shows the list of the frame before.
    w.g.run(3);
    EXPECT_EQ(listed(), (List{{a, 7}, {c, 3}, {plate, 4}, {d, 5}}));
    EXPECT_EQ(testing::scoreText(counter), "211.1%");  // 19 of 9

    w.g.world.destroy(*plate);
    w.g.world.destroy(d->object());
    w.g.run(3);
    EXPECT_EQ(listed(), (List{{a, 7}, {c, 3}}));
    // 7 + 3 = 10 of 9. The percentage is not capped at 100.
    EXPECT_EQ(testing::scoreText(counter), "111.1%");
}

// The label is found again when it is replaced, and what it shows is put back when something
// else wrote over it.
TEST_F(ScoreCounterTest, TheScoreLabelIsFoundAgainWhenReplacedAndKeptCurrent) {
    w.item(w.apple, {10, 0, 0}, 3);
    w.g.run(2);
    EXPECT_EQ(testing::scoreText(counter), "33.3%");
    // The score itself does not change here, so the counter has to compare the label's text with
    // what it should show, not just react to a new score.
    counter.object().find("Panel/Score")->getComponent<Text>()->text = "stale";
    w.g.run(1);
    EXPECT_EQ(testing::scoreText(counter), "33.3%");

    SceneObject* panel = counter.object().find("Panel");
    // Destroyed immediately, so the label the counter was using is already gone when the next
    // frame runs.
    w.g.world.destroyNow(*panel->find("Score"));
    SceneObject& fresh = w.g.world.createObject("Fresh", &panel->transform());
    // Placed ahead of Caption because the counter takes the panel's first label. The name "Fresh"
    // shows that it does not search by name.
    fresh.transform().setSiblingIndex(0);
    auto& label = fresh.addComponent<Text>();
    w.g.run(1);
    EXPECT_EQ(label.text, "33.3%");
}

}  // namespace
}  // namespace altar
