/*
 * Runs the demo screen against the real services with a simulated game-services backend, and
 * checks that service events open the right panel and that its actions reach the right service.
 * The world sets up the backend and stored reward time first, then the service holder, then the
 * panels and the demo script, and finally runs one frame so they start. Tests then act through the
 * demo or the services and look at panel visibility, logs, stored values and the backend's
 * reports.
 */
#include "services/demo/example_script.h"

#include <gtest/gtest.h>

#include "platform/game_services/simulated_game_services.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/constants.h"
#include "services/service_world.h"
#include "services/ui/collectibles.h"
#include "services/ui/player_level.h"

namespace altar::testing {
namespace {

using Mode = SimulatedGameServices::Mode;
const char* kDieId = "CgkI4a2bc3de5fEAIQ";

// Every service on, the three panels hidden under the canvas, and the demo screen.
struct DemoWorld : ServiceWorld {
    SimulatedGameServices& backend;
    SceneObject* collectibles = nullptr;
    SceneObject* reward = nullptr;
    SceneObject* xp = nullptr;
    ExampleScript* demo = nullptr;

    explicit DemoWorld(Mode mode = Mode::SignedIn, bool rewardDue = true)
        : backend(g.world.addService<SimulatedGameServices>(g.world, mode)) {
        // Makes the simulation reachable under the interface type; done before the holder is
        // built, so the services can find it from the start.
        world.exposeService<GameServices>(backend);
        if (!rewardDue) {
            // Storing the current time as the last reward time means that no day has passed, so no
            // reward is due.
            g.prefs.setString(Constants::DAILY_REWARD_TIME,
                              std::to_string(world.clock().secondCount()));
        }
        buildHolder([](Retention& r) {
            r.currency.currencies = {currency("igc_coin")};
            r.dailyReward.useDailyReward = true;
            r.dailyReward.currency = true;
            r.dailyReward.currencyRewardPerc = 1;
            // With a single entry there is nothing else to draw, so the reward is predictable: 25
            // igc_coin.
            DailyRewardProps::Currency coins;
            coins.currencyId = "igc_coin";
            coins.percentage = 1;
            coins.minQuantity = 25;
            r.dailyReward.currencyRewards = {coins};
            r.playerLevel.usePlayerLevel = true;
            r.playerLevel.xpFirstLevel = 100;
            r.playerLevel.levelUpgradeMultiplier = 1.5f;
            r.achievements.useAchievements = true;
            Achievement die;
            die.achievementId = kDieId;
            // Starting at 2 of 10 gives sign-in some stored progress to report and leaves room for
            // one more step.
            die.progress = 2;
            die.maxProgress = 10;
            r.achievements.achievements = {die};
            r.collectibles.useCollectibles = true;
            // Equal bounds take the chance out of the interval: the third action unlocks a card.
            r.collectibles.minInterval = r.collectibles.maxInterval = 3;
            r.collectibles.collectibels = {Collectible{"fox", "Fox", nullptr, false, 0},
                                           Collectible{"owl", "Owl", nullptr, false, 0}};
        });
        collectibles = &panel("Collectibles");
        auto& ui = collectibles->addComponent<UI::Collectibles>();
        SceneObject& card = world.createObject("Card", &collectibles->transform());
        ui.cardT = &card.addComponent<RectTransform>();
        SceneObject& name = world.createObject("Name", &collectibles->transform());
        name.addComponent<RectTransform>();
        ui.cardName = &name.addComponent<Text>();
        reward = &panel("Reward");
        xp = &panel("Xp");
        auto& xpPanel = xp->addComponent<UI::PlayerXP>();
        SceneObject& level = world.createObject("Level", &xp->transform());
        level.addComponent<RectTransform>();
        xpPanel.playerLevelText = &level.addComponent<Text>();
        SceneObject& screen = world.createObject("Demo");
        demo = &screen.addComponent<ExampleScript>();
        demo->collectiblesPanel = collectibles;
        demo->dailyRewardPanel = reward;
        demo->playerXpPanel = xp;
        // The same id as the achievement configured above; a different one would leave Die()
        // without an achievement to advance.
        demo->dieAchievementId = kDieId;
        // The panels have to be active for this frame so that their components start. Hiding them
        // earlier would leave them unstarted.
        g.run(1);
        for (SceneObject* p : {collectibles, reward, xp}) {
            p->setActive(false);  // shown (and started) once, hidden until needed
        }
    }
    // Panels sit directly under the canvas, which is what makes paths such as "Canvas/Reward"
    // resolve.
    SceneObject& panel(const char* name) {
        SceneObject& p = world.createObject(name, &canvas->transform());
        p.addComponent<RectTransform>();
        return p;
    }
    UI::Collectibles& collectiblesUi() { return *collectibles->getComponent<UI::Collectibles>(); }
};

TEST(ExampleScript, ThreeCollectibleActionsOpenThePanelOnTheNewCard) {
    DemoWorld s;
    s.demo->SendCollectibleAction("jump");
    s.demo->SendCollectibleAction("jump");
    // Two actions are one short of the interval of 3, so the panel must still be closed.
    EXPECT_FALSE(s.collectibles->activeSelf());
    s.demo->SendCollectibleAction("jump");
    EXPECT_TRUE(s.collectibles->activeSelf());
    EXPECT_EQ(s.collectiblesUi().selectedCollectibleId, "fox");
    EXPECT_EQ(s.collectiblesUi().cardName->text, "Fox");
    // The panel opens on the single new card, not on the list of all cards.
    EXPECT_FALSE(s.collectiblesUi().listShown);
    EXPECT_FLOAT_EQ(s.collectiblesUi().cardT->transform().localScale().x, 1.2f);
}

TEST(ExampleScript, ARewardDayOpensTheRewardPanelAtOnce) {
    {
        DemoWorld s;
        s.reward->setActive(false);
        // The listener was called on registration, the reward being drawn already.
        EXPECT_TRUE(s.log().contains("25 igc_coin currency added in daily reward"));
        // Registering even an empty listener makes the demo's own listener run again, and that is
        // what reopens the panel.
        DailyRewards::AddOnRewardReceiveListener(s.world, *s.holder, [] {});
        EXPECT_TRUE(s.reward->activeSelf());
    }
    {
        // The same steps with no reward due: registering alone must not open the panel.
        DemoWorld s(Mode::SignedIn, false);
        DailyRewards::AddOnRewardReceiveListener(s.world, *s.holder, [] {});
        EXPECT_FALSE(s.reward->activeSelf());
    }
}

TEST(ExampleScript, ALevelUpOpensTheXpPanel) {
    DemoWorld s;
    s.demo->AddXp(40);
    EXPECT_FALSE(s.xp->activeSelf());
    // 40 + 70 = 110 passes the first threshold of 100; the 40 before it did not.
    s.demo->AddXp(70);
    EXPECT_TRUE(s.xp->activeSelf());
    EXPECT_EQ(s.xp->getComponent<UI::PlayerXP>()->playerLevelText->text, "Level 2");
}

TEST(ExampleScript, SignInSyncsAndTheActionsReachTheirServices) {
    DemoWorld s;
    s.g.run(2);                                 // the sign-in answer, then the sync's answer
    ASSERT_EQ(s.backend.reports().size(), 1u);  // the stored progress, once
    EXPECT_TRUE(Achievements::GetAchievementInfo(s.world, kDieId)->syncedWithGameService);
    s.demo->Die();
    // The stored 2 plus one death.
    EXPECT_FLOAT_EQ(Achievements::GetAchievementInfo(s.world, kDieId)->progress, 3);
    s.demo->AddCurrency("igc_coin");
    EXPECT_EQ(s.quantity("igc_coin"), 20);
    s.demo->CompleteOneDay();
    // A last reward time of "0" lies far in the past, which is how the demo makes a full day seem
    // to have gone by.
    EXPECT_EQ(s.g.prefs.getString(Constants::DAILY_REWARD_TIME), "0");
    // The panel is inactive at this point, so the lookup by path has to find hidden objects as
    // well.
    s.demo->ShowPanel("Canvas/Reward");
    EXPECT_TRUE(s.reward->activeSelf());
    s.demo->HidePanel("Canvas/Reward");
    EXPECT_FALSE(s.reward->activeSelf());
    // A path that leads nowhere is logged with the path itself and otherwise ignored.
    s.demo->ShowPanel("Canvas/Nothing");
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "ExampleScript: no panel at 'Canvas/Nothing'"));
    s.demo->ServiceAchievements();
    // The simulated achievements screen appears as an object of this name, and the signed-out test
    // relies on the same name being absent.
    EXPECT_NE(s.world.findObject("GameServicesAchievements"), nullptr);
}

TEST(ExampleScript, SignedOutNothingSyncsAndNoAchievementsScreenOpens) {
    DemoWorld s(Mode::SignedOut);
    s.g.run(2);
    EXPECT_TRUE(s.backend.reports().empty());
    s.demo->ServiceAchievements();
    EXPECT_EQ(s.world.findObject("GameServicesAchievements"), nullptr);
}

TEST(ExampleScript, ItsListenersGoWithIt) {
    DemoWorld s;
    // Destroyed before the sign-in answer has arrived, so that answer comes in while the demo no
    // longer exists.
    s.world.destroyNow(s.demo->object());
    s.g.run(2);
    EXPECT_TRUE(s.backend.reports().empty());  // the sign-in answer found nobody
    Collectibles::UnlockCollectible(s.world, "fox");
    // 500 XP is well past the first threshold of 100, so a listener left behind would open the XP
    // panel.
    PlayerLevel::AddXP(s.world, 500);
    EXPECT_FALSE(s.collectibles->activeSelf());
    EXPECT_FALSE(s.xp->activeSelf());
}

}  // namespace
}  // namespace altar::testing
