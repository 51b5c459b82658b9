/*
 * Checks how XP turn into levels and how two widgets show the result. The world writes an optional
 * stored level and XP first, builds the service holder with a chosen first threshold and
 * multiplier, and records each change in a list. Most tests call AddXP and compare the returned
 * state with the stored one; the last wires up a badge and a panel and follows their texts and
 * sliders over time. A call takes at most one level's worth of XP, so the order and number of
 * calls matter.
 */
#include "services/player_level/player_level.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/render/animator.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/constants.h"
#include "services/service_world.h"
#include "services/ui/player_level.h"

namespace altar::testing {
namespace {

constexpr std::int32_t kMaxXp = std::numeric_limits<std::int32_t>::max();

struct LevelWorld : ServiceWorld {
    std::vector<LevelInfo> heard;
    explicit LevelWorld(std::int32_t first = 100, float multiplier = 1.5f,
                        std::optional<std::int32_t> storedLevel = std::nullopt,
                        std::optional<std::int32_t> storedXp = std::nullopt) {
        // Written only when given, so a plain LevelWorld has no stored level or XP and shows the
        // defaults.
        if (storedLevel) {
            g.prefs.setInt(Constants::PLAYER_LEVEL, *storedLevel);
        }
        if (storedXp) {
            g.prefs.setInt(Constants::PLAYER_XP, *storedXp);
        }
        buildHolder([&](Retention& r) {
            r.playerLevel.usePlayerLevel = true;
            r.playerLevel.xpFirstLevel = first;
            r.playerLevel.levelUpgradeMultiplier = multiplier;
            r.collectibles.useCollectibles = true;
            r.collectibles.levelUp = true;
            // An interval of 100 lets a level-up count as one collectible action without unlocking
            // the card, so the count can be read back as 1.
            r.collectibles.minInterval = r.collectibles.maxInterval = 100;
            r.collectibles.collectibels = {Collectible{"card", "Card", nullptr, false, 0}};
        });
        // Unlike the currency listeners, this one is not called on registration: the first entry
        // in heard comes from the first AddXP.
        PlayerLevel::AddOnXpChangeListener(world, *holder,
                                           [this](const LevelInfo& c) { heard.push_back(c); });
    }
    // Dereferences the result without a check, so the service must be switched on.
    LevelInfo info() { return *PlayerLevel::GetLevelInfo(world); }
};

TEST(PlayerLevel, ThresholdsGrowLinearlyFromLevelTwoAndRoundHalvesToEven) {
    for (std::int32_t level = 1; level <= 5; ++level) {
        // Level 1 needs the first threshold itself; from level 2 on it is (level - 1) x 100 x 1.5,
        // so level 4 needs 3 x 150 = 450.
        const std::int32_t expected[] = {100, 150, 300, 450, 600};
        EXPECT_EQ(PlayerLevel::Threshold(level, 100, 1.5f), expected[level - 1]) << level;
    }
    EXPECT_EQ(PlayerLevel::Threshold(2, 25, 0.5f), 12);            // 12.5
    EXPECT_EQ(PlayerLevel::Threshold(2, 27, 0.5f), 14);            // 13.5
    EXPECT_EQ(PlayerLevel::Threshold(kMaxXp, kMaxXp, 3), kMaxXp);  // saturates
    // A negative multiplier drives the product below the 32-bit range, and it stops at the lowest
    // value instead of wrapping around.
    EXPECT_EQ(PlayerLevel::Threshold(3, kMaxXp, -3), std::numeric_limits<std::int32_t>::min());
}

TEST(PlayerLevel, XpRaiseTheLevelAtMostOncePerCall) {
    LevelWorld s;
    EXPECT_EQ(s.info().playerLevel, 1);
    EXPECT_EQ(s.info().currentXp, 0);
    EXPECT_EQ(s.info().nextLevelXP, 100);

    PlayerLevel::AddXP(s.world, 90);
    // 90 + 30 = 120 reaches the threshold of 100, which is subtracted, leaving 20 towards level
    // 2's 150.
    const LevelInfo up = *PlayerLevel::AddXP(s.world, 30);
    EXPECT_TRUE(up.levelUp);
    EXPECT_EQ(up.playerLevel, 2);
    EXPECT_EQ(up.currentXp, 20);
    // After a level-up the old XP are reported as 0, not as the 90 held before, so a bar can fill
    // from the start of the new level.
    EXPECT_EQ(up.oldXP, 0);
    EXPECT_EQ(up.xpGained, 30);
    EXPECT_EQ(up.nextLevelXP, 150);
    EXPECT_EQ(s.g.prefs.getInt(Constants::COLLECTIBLE_COUNT), 1);  // one "level_up"
    EXPECT_EQ(s.g.prefs.getInt(Constants::PLAYER_LEVEL), 2);
    EXPECT_EQ(s.g.prefs.getInt(Constants::PLAYER_XP), 20);
    ASSERT_EQ(s.heard.size(), 2u);
    EXPECT_EQ(s.heard[0].oldXP, 0);
    EXPECT_EQ(s.heard[0].currentXp, 90);
    EXPECT_FALSE(s.heard[0].levelUp);
}

TEST(PlayerLevel, SurplusXpWaitForTheNextCallAndNegativeXpAreTaken) {
    LevelWorld s;
    // 350 - 100 leaves 250. That already exceeds level 2's threshold of 150, but one call raises
    // the level only once.
    LevelInfo c = *PlayerLevel::AddXP(s.world, 350);
    EXPECT_EQ(c.playerLevel, 2);
    EXPECT_EQ(c.currentXp, 250);
    // Adding nothing still runs the level check: 250 - 150 leaves 100 at level 3, whose threshold
    // is 300.
    c = *PlayerLevel::AddXP(s.world, 0);
    EXPECT_EQ(c.playerLevel, 3);
    EXPECT_EQ(c.currentXp, 100);
    // 100 - 150 gives -50. XP may go below zero, and the level is not taken back.
    c = *PlayerLevel::AddXP(s.world, -150);
    EXPECT_EQ(c.playerLevel, 3);
    EXPECT_EQ(c.currentXp, -50);
    EXPECT_EQ(c.oldXP, 100);
}

TEST(PlayerLevel, StoredStateIsReadAndOddValuesStaySane) {
    {
        LevelWorld s(100, 1.5f, 4, 77);
        EXPECT_EQ(s.info().playerLevel, 4);
        EXPECT_EQ(s.info().currentXp, 77);
        // With no change made yet, old and current XP are the same stored value.
        EXPECT_EQ(s.info().oldXP, 77);
        EXPECT_EQ(s.info().nextLevelXP, 450);
    }
    {
        // A stored level below 1 is replaced by 1, with a warning that names the key.
        LevelWorld s(100, 1.5f, -3);
        EXPECT_EQ(s.info().playerLevel, 1);
        EXPECT_TRUE(logHas(s.log(), LogLevel::Warning, "PLAYER_LEVEL"));
    }
    {
        // Adding 1000 to a value 5 below the maximum would overflow, as would raising the level;
        // neither may wrap to a negative number.
        LevelWorld s(100, 1.5f, kMaxXp, kMaxXp - 5);
        const LevelInfo c = *PlayerLevel::AddXP(s.world, 1000);  // XP and level saturate
        EXPECT_EQ(c.playerLevel, kMaxXp);
        EXPECT_GE(c.currentXp, 0);
    }
}

TEST(PlayerLevel, ASwitchedOffServiceSaysSo) {
    ServiceWorld s;
    s.buildHolder();
    EXPECT_FALSE(PlayerLevel::AddXP(s.world, 5));
    EXPECT_FALSE(PlayerLevel::GetLevelInfo(s.world));
    PlayerLevel::AddOnXpChangeListener(s.world, *s.holder, [](const LevelInfo&) {});
    // One message for each of the three calls, registration included.
    EXPECT_EQ(s.log().count("Enable Player Level in the inspector"), 3u);
}

TEST(PlayerLevelPanels, TheBadgeAndTheXpPanelShowEachChange) {
    LevelWorld s;
    SceneObject& badge = s.world.createObject("Badge", &s.canvas->transform());
    badge.addComponent<RectTransform>();
    // The badge gets no references from the test, so these child names are how it finds its label
    // and its bar.
    SceneObject& label = s.world.createObject("PlayerLevel", &badge.transform());
    label.addComponent<RectTransform>();
    auto& labelText = label.addComponent<Text>();
    SceneObject& bar = s.world.createObject("Slider", &badge.transform());
    bar.addComponent<RectTransform>();
    auto& badgeBar = bar.addComponent<Slider>();
    badge.addComponent<UI::PlayerLevel>();

    SceneObject& panel = s.world.createObject("XpPanel", &s.canvas->transform());
    panel.addComponent<RectTransform>();
    auto& xp = panel.addComponent<UI::PlayerXP>();
    auto text = [&](const char* name) -> Text& {
        SceneObject& o = s.world.createObject(name, &panel.transform());
        o.addComponent<RectTransform>();
        return o.addComponent<Text>();
    };
    // The panel, by contrast, is wired through its public fields, as the badge is not.
    xp.totalXPText = &text("Total");
    xp.maxXPText = &text("Max");
    xp.playerLevelText = &text("Level");
    Text& gained = text("Gained");
    gained.object().addComponent<Animator>();
    xp.xpGainedText = &gained;
    SceneObject& tag = s.world.createObject("LevelUp", &panel.transform());
    // Hidden from the start, so that finding it active later shows that the level-up turned it on.
    tag.setActive(false);
    xp.levelUpTag = &tag;
    SceneObject& xpBar = s.world.createObject("Bar", &panel.transform());
    xpBar.addComponent<RectTransform>();
    xp.xpSlider = &xpBar.addComponent<Slider>();
    // One frame starts both widgets; changes made before it would not reach their listeners.
    s.g.run(1);
    EXPECT_EQ(labelText.text, "Level1");
    EXPECT_FLOAT_EQ(badgeBar.maxValue, 100);

    PlayerLevel::AddXP(s.world, 60);
    EXPECT_EQ(xp.totalXPText->text, "60 XP");
    EXPECT_EQ(xp.maxXPText->text, "100 XP");
    EXPECT_EQ(xp.playerLevelText->text, "Level 1");
    EXPECT_EQ(gained.text, "+60");
    EXPECT_TRUE(gained.object().activeSelf());
    EXPECT_FALSE(tag.activeSelf());
    // Falls between the two durations: the badge's bar has finished while the panel's is about
    // halfway through. The next 0.5 s bring the total to 0.9 s, past both.
    s.g.runSeconds(0.4f);
    EXPECT_FLOAT_EQ(badgeBar.value, 60);  // the badge's bar is there after 0.3 s
    EXPECT_LT(xp.xpSlider->value, 60);    // the panel's takes 0.8 s
    s.g.runSeconds(0.5f);
    EXPECT_FLOAT_EQ(xp.xpSlider->value, 60);

    // 60 + 50 = 110 passes the threshold of 100, so the new level starts with 10 XP.
    PlayerLevel::AddXP(s.world, 50);
    EXPECT_EQ(labelText.text, "Level2");
    EXPECT_EQ(xp.playerLevelText->text, "Level 2");
    EXPECT_FLOAT_EQ(xp.xpSlider->value, 0);  // from the XP before the change: 0 after a level-up
    EXPECT_TRUE(tag.activeSelf());
    // A gain of zero hides the gained label, since "+0" would tell the player nothing.
    PlayerLevel::AddXP(s.world, 0);
    EXPECT_FALSE(gained.object().activeSelf());
    EXPECT_TRUE(tag.activeSelf());  // the tag stays
}

}  // namespace
}  // namespace altar::testing
