#include "services/ui/daily_challenges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/challenges/challenge_world.h"

namespace altar::testing {
namespace {

// Today's list of three challenges and a panel with `slotCount` slots.
struct DailyChallengesPanelWorld : ChallengeWorld {
    Sprite coinIcon;
    UI::DailyChallenges* panel = nullptr;

    static Setup setup() {
        auto s = defaults();
        s.server = setText(kToday, {});
        s.today = todayText({challenge("a", "craft", 5, kToday), challenge("b", "place", 5, kToday),
                             challenge("c", "win", 1, kToday)});
        return s;
    }

    explicit DailyChallengesPanelWorld(int slotCount = 3) : ChallengeWorld(setup()) {
        CurrencyManager::instance->currencies["igc_coin"].singleImage = &coinIcon;
        SceneObject& object = world.createObject("ChallengesPanel", &canvas->transform());
        object.addComponent<RectTransform>();
        std::vector<UI::DailyChallenges::UI> slots;
        for (int i = 0; i < slotCount; ++i) {
            SceneObject& slot = world.createObject("Slot" + std::to_string(i), &object.transform());
            auto part = [&](const char* name) -> SceneObject& {
                SceneObject& o = world.createObject(name, &slot.transform());
                o.addComponent<RectTransform>();
                return o;
            };
            UI::DailyChallenges::UI entry;
            entry.challengeProgressSlider = &part("Slider").addComponent<Slider>();
            entry.challengeNameText = &part("Name").addComponent<Text>();
            entry.challengeProgressText = &part("Progress").addComponent<Text>();
            entry.challengeRewardImage = &part("RewardIcon").addComponent<Image>();
            entry.challengeRewardAmount = &part("Reward").addComponent<Text>();
            entry.challengeDoneImage = &part("Done").addComponent<Image>();
            SceneObject& skip = part("Skip");
            skip.addComponent<Image>();
            entry.challengeSkipButton = &skip.addComponent<Button>();
            entry.skipped = &part("Skipped");
            Image& cover = part("Cover").addComponent<Image>();
            cover.setAlpha(0);
            entry.hidePanel = &cover;
            slots.push_back(entry);
        }
        panel = &object.addComponent<UI::DailyChallenges>();
        panel->ui = slots;
        g.run(1);
    }
    UI::DailyChallenges::UI& slot(int i) { return panel->ui[static_cast<std::size_t>(i)]; }
    std::string progress(int i) { return slot(i).challengeProgressText->text; }
    bool shown(const Handle<Image>& image) { return image->object().activeSelf(); }
    bool skipShown(int i) { return slot(i).challengeSkipButton->object().activeSelf(); }
    bool skippedShown(int i) { return slot(i).skipped->activeSelf(); }
};

TEST(DailyChallengesPanel, SlotsShowTodaysChallenges) {
    DailyChallengesPanelWorld s;
    EXPECT_EQ(s.slot(0).challengeNameText->text, "a name");
    EXPECT_EQ(s.progress(0), "0/5");
    EXPECT_FLOAT_EQ(s.slot(0).challengeProgressSlider->maxValue, 5);
    EXPECT_EQ(s.slot(2).challengeRewardAmount->text, "10");
    EXPECT_EQ(s.slot(2).challengeRewardImage->sprite, &s.coinIcon);
    EXPECT_TRUE(s.skipShown(0));
    EXPECT_FALSE(s.shown(s.slot(0).challengeDoneImage));
    EXPECT_FALSE(s.skippedShown(0));

    DailyChallenges::Action(s.world, "craft", 3);
    EXPECT_EQ(s.progress(0), "3/5");
    s.g.runSeconds(0.1f);
    const float midway = s.slot(0).challengeProgressSlider->value;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 3);
    s.g.runSeconds(0.12f);
    EXPECT_FLOAT_EQ(s.slot(0).challengeProgressSlider->value, 3);

    s.slots()[1].progress = 2.5f;  // progress in halves shows its fraction
    DailyChallenges::Action(s.world, "place", 0);
    EXPECT_EQ(s.progress(1), "2.5/5");

    DailyChallenges::Action(s.world, "win", 1);
    EXPECT_TRUE(s.shown(s.slot(2).challengeDoneImage));
    EXPECT_FALSE(s.skipShown(2));
    EXPECT_FALSE(s.skippedShown(2));
}

TEST(DailyChallengesPanel, TheSkipButtonSkipsTheChallengeNowInItsSlot) {
    DailyChallengesPanelWorld s;
    s.service().serverChallanges = DC{{challenge("n", "new", 4, kToday + kDay)}};
    Button& skip = *s.slot(1).challengeSkipButton;
    skip.invoke();
    EXPECT_TRUE(s.log().contains("b Skipped Challenge"));
    // The new challenge arrives: 0.6 s of waiting, the cover fades in over 0.2 s, the slot is
    // redrawn and the cover fades out again.
    EXPECT_EQ(s.slot(1).challengeNameText->text, "b name");
    s.g.runSeconds(0.5f);
    EXPECT_FLOAT_EQ(s.slot(1).hidePanel->color.a, 0);
    s.g.runSeconds(0.2f);
    EXPECT_GT(s.slot(1).hidePanel->color.a, 0);
    s.g.runSeconds(0.12f);
    EXPECT_EQ(s.slot(1).challengeNameText->text, "n name");
    EXPECT_EQ(s.progress(1), "0/4");
    EXPECT_TRUE(s.skipShown(1));
    s.g.runSeconds(0.25f);
    EXPECT_FLOAT_EQ(s.slot(1).hidePanel->color.a, 0);

    // One handler per slot: pressing now skips the new challenge only.
    EXPECT_EQ(skip.onClick.listenerCount(), 1u);
    skip.invoke();
    EXPECT_TRUE(s.log().contains("n Skipped Challenge"));
    EXPECT_EQ(s.log().count("b Challenge aready skipped"), 0u);
    EXPECT_TRUE(s.skippedShown(1));
    EXPECT_FALSE(s.skipShown(1));
}

TEST(DailyChallengesPanel, APanelWithFewerSlotsOrNoServiceTouchesNothingBeyond) {
    {
        DailyChallengesPanelWorld s(2);
        DailyChallenges::Action(s.world, "win", 1);  // slot 2 has no elements
        EXPECT_EQ(s.slot(1).challengeNameText->text, "b name");
    }
    {
        ServiceWorld s;
        s.buildHolder();
        SceneObject& object = s.world.createObject("ChallengesPanel");
        auto& panel = object.addComponent<UI::DailyChallenges>();
        Handle<UI::DailyChallenges> h(&panel);
        s.g.run(2);
        EXPECT_TRUE(
            s.log().contains(LogLevel::Error, "Enable DailyChallenges in Retention script first!"));
        EXPECT_FALSE(h);
    }
}

}  // namespace
}  // namespace altar::testing
