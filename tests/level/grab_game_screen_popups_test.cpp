// The level controller's popups: what it opens, what it hands them and the reward it pays.
#include <gtest/gtest.h>

#include "level/completed_levels.h"
#include "level/level_scene.h"
#include "level/popup_world.h"
#include "services/currency/currency_manager.h"
#include "services/retention.h"
#include "services/service_types.h"
#include "support/require.h"

namespace altar {
namespace {

using testing::LevelScene;
using testing::PopupTemplates;

// A level scene whose controller opens the real popups.
struct PopupLevel {
    // Declared before popups, which builds its templates on this scene's shelf.
    LevelScene s;
    PopupTemplates popups{s.shelf};
    ItemObjectSO apple, pear;

    PopupLevel() {
        registerPlatformTypes(s.g.types);
        registerServiceTypes(s.g.types);
        // The manager's static data outlives a single test, so it is cleared before and after each
        // one.
        CurrencyManager::ResetStaticData();
        // Two ingredients on level 0's goal, which the intro test counts as icons.
        s.goals[0]->inputKitchenSOList = {&apple, &pear};
        s.levels[0]->rewardCoin = 25;
        Template& intro = popups.intro();
        Template& win = popups.win();
        Template& pause = popups.pause();
        // Only stored here; it takes effect on the controller that a later load creates. The
        // captured templates come from popups, which lives as long as this fixture.
        s.configure = [&intro, &win, &pause](GrabGameScreen& c) {
            c.startIntroPopup = &intro;
            c.endGoalPopup = &win;
            c.pausePopup = &pause;
        };
    }
    ~PopupLevel() { CurrencyManager::ResetStaticData(); }

    // The settings holder with the coin currency and its manager, as the services scene has.
    void addCoins() {
        SceneObject& holder = s.g.world.createObject("Settings");
        auto& settings = holder.addComponent<Retention>();
        IGCurrency coin;
        coin.id = "igc_coin";
        coin.name = "Coins";
        // The currency is listed before the manager is added, so it is already there when the
        // manager is created.
        settings.currency.currencies = {coin};
        holder.addComponent<CurrencyManager>();
    }
    std::int32_t coins() {
        return CurrencyManager::GetCurrencyDetails(s.g.world, "igc_coin").quantity;
    }
    // An opened popup is a child of the canvas named after its template; the result is null while
    // none is open.
    SceneObject* popup(const char* name) const { return s.object("Canvas").childByName(name); }
    // Searches again on each call and stops with a message if the popup is missing, so call it
    // only after an end has opened one.
    LevelWinPop& win() const {
        return testing::require(
            testing::require(popup("Win"), "the popup Win").getComponent<LevelWinPop>(),
            "the LevelWinPop of the popup Win");
    }
};

TEST(GrabGameScreenPopups, TheIntroShowsTheGoalOfTheLevelPlayed) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    SceneObject* intro = p.popup("Intro");
    ASSERT_NE(intro, nullptr);
    const SceneObject& top = testing::require(intro->childByName("PopupTop"), "Intro/PopupTop");
    ASSERT_EQ(top.childCount(), 3);  // the hidden GoalItem and one icon per ingredient
    EXPECT_TRUE(top.child(1)->activeSelf());
    EXPECT_TRUE(top.child(2)->activeSelf());
}

TEST(GrabGameScreenPopups, TheEndPopupShowsTheStarsOfTheFirstEndingOnly) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    p.s.controller().ToggleEndGame(0);
    // Zero stars offer no reward, and the third star is grey.
    EXPECT_FALSE(p.win().rewardButton->activeSelf());
    EXPECT_EQ(p.win().star3->sprite, &p.popups.greyStar);
    // Three stars would bring up the reward button if this second ending counted; the popup must
    // stay as it was and stay single.
    p.s.controller().ToggleEndGame(3);
    p.s.g.run(1);
    EXPECT_FALSE(p.win().rewardButton->activeSelf());
    const auto names = LevelScene::childNames(p.s.object("Canvas"));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Win"), 1);
}

// An end without stars shows the reason the altar gave and a retry that starts the level over;
// only an end with stars marks the level completed.
TEST(GrabGameScreenPopups, ANoStarEndSaysWhyAndItsRetryStartsTheLevelOver) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    // Has to come before ToggleEndGame, which opens the end popup within the call.
    p.s.controller().SetEndReason("Missing at the altar: Pear");
    p.s.controller().ToggleEndGame(0);
    p.s.g.run(1);
    EXPECT_EQ(p.win().scoreText->text, "Missing at the altar: Pear");
    ASSERT_TRUE(p.win().retryButton->activeSelf());
    EXPECT_FALSE(p.s.g.prefs.hasKey(CompletedLevels::KeyOf(*p.s.levels[0])));

    p.win().retryButton->getComponent<Button>()->invoke();
    // Gives the scene reload time to finish; the win popup goes away with the old canvas and the
    // new controller opens the intro again.
    p.s.g.run(2);
    EXPECT_EQ(p.s.g.world.activeScene().name(), "Level");
    EXPECT_EQ(p.popup("Win"), nullptr);
    EXPECT_NE(p.popup("Intro"), nullptr);
    EXPECT_EQ(p.s.controller().state, GrabGameScreen::State::WaitingToStart);
}

TEST(GrabGameScreenPopups, AnEndWithStarsMarksTheLevelCompleted) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    EXPECT_FALSE(CompletedLevels::IsCompleted(p.s.g.world, *p.s.levels[0]));
    p.s.controller().ToggleEndGame(3);
    // Checked without running a frame: the level is marked within the ending call.
    EXPECT_TRUE(CompletedLevels::IsCompleted(p.s.g.world, *p.s.levels[0]));
    EXPECT_FALSE(p.win().retryButton->activeSelf());
    EXPECT_EQ(p.win().scoreText->text, "");
}

TEST(GrabGameScreenPopups, EveryPressOfTheRewardControlPaysTheLevelsCoinsAgain) {
    PopupLevel p;
    p.s.load();
    // Without this the claim has no currency manager to pay into, which is the case a later test
    // covers.
    p.addCoins();
    p.s.g.run(1);
    p.s.controller().ToggleEndGame(3);
    p.s.g.run(1);
    Button& claim = *p.win().rewardButton->getComponent<Button>();
    claim.invoke();
    EXPECT_EQ(p.coins(), 25);
    // The control stays usable after a claim, so the balance goes from 25 to 50.
    claim.invoke();
    EXPECT_EQ(p.coins(), 50);
    // The balance is also stored under the currency's id; the default of -1 tells a missing key
    // from a balance of zero.
    EXPECT_EQ(p.s.g.prefs.getInt("igc_coin", -1), 50);
}

TEST(GrabGameScreenPopups, AClaimWithoutACurrencyManagerIsReportedAndPaysNothing) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    // Called directly, with no popup open and no coins set up, so the only thing lacking is the
    // manager.
    p.s.controller().OnClaimRewardButtonPressed();
    EXPECT_TRUE(p.s.g.world.log().contains(LogLevel::Error, "CurrencyManager not active"));
    EXPECT_FALSE(p.s.g.prefs.hasKey("igc_coin"));
}

TEST(GrabGameScreenPopups, ThePauseControlOpensTheMenuWithoutPausingAndItsRestartStartsOver) {
    PopupLevel p;
    p.s.load();
    p.s.g.run(1);
    // Starts the countdown, which then serves to show whether time still runs behind the menu.
    p.s.interact();
    p.s.g.run(5);
    p.s.controller().OnPauseButtonPressed();
    SceneObject* menu = p.popup("Pause");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(p.s.controller().isGamePaused);
    EXPECT_EQ(p.s.g.world.time().timeScale, 1.0f);
    const float countdown = p.s.controller().countdownToStartTimer;
    p.s.g.run(5);
    EXPECT_LT(p.s.controller().countdownToStartTimer, countdown);  // the level keeps running

    // Kept only to compare addresses: the restart replaces this controller, so it must not be
    // dereferenced afterwards.
    const GrabGameScreen* old = &p.s.controller();
    testing::require(menu->getComponent<LevelPausePop>(), "the pause popup's LevelPausePop")
        .OnRestartButtonPressed();
    p.s.g.run(1);
    ASSERT_TRUE(GrabGameScreen::Instance);
    EXPECT_NE(&p.s.controller(), old);
    EXPECT_EQ(p.s.controller().state, GrabGameScreen::State::WaitingToStart);
}

}  // namespace
}  // namespace altar
