/*
 * Checks the win popup in small built levels: which stars it lights, whether it plays its sound,
 * and what happens on the way back to the map. Each case opens a copy of the win template in a
 * fresh PopupWorld, so no state carries over. Stored settings and extra scene objects have to be
 * in place before the level loads. Leaving goes in a fixed order: units not yet placed return to
 * the bag, the bag is saved, and the map loads after a second of game time.
 */
#include <gtest/gtest.h>

#include "inventory/inventory_holder.h"
#include "level/popup_world.h"
#include "map/save_load_item.h"
#include "platform/audio/audio_clip.h"
#include "platform/touch/touch_spawner.h"

namespace altar {
namespace {

using testing::PopupWorld;

TEST(LevelWinPop, SetStarsGreysOutTheStarsNotEarned) {
    struct Case {
        std::int32_t star;
        int lit;  // stars keeping their own sprite and effect
        bool reward;
    };
    // Only 0 stars brings up the retry control. A count outside 0 to 3 lights all three: 4 and -1
    // both expect lit = 3 and the reward. With 2, stars 0 and 1 keep their sprite and effect and
    // star 2 turns grey.
    const Case cases[] = {{0, 0, false}, {1, 1, true}, {2, 2, true},
                          {3, 3, true},  {4, 3, true}, {-1, 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        PopupWorld w;
        w.load();
        auto& popup = w.open<LevelWinPop>(w.win());
        popup.SetStars(c.star);
        const Handle<Image> stars[] = {popup.star1, popup.star2, popup.star3};
        const Handle<ParticleEffect> effects[] = {popup.star1Particles, popup.star2Particles,
                                                  popup.star3Particles};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const bool lit = i < c.lit;
            EXPECT_EQ(stars[i]->sprite, lit ? &w.starSprite : &w.greyStar);
            EXPECT_EQ(effects[i]->isShown(), lit);
        }
        EXPECT_EQ(popup.rewardButton->activeSelf(), c.reward);
        EXPECT_EQ(popup.retryButton->activeSelf(), !c.reward);  // retry instead of the reward
    }
}

TEST(LevelWinPop, PlaysItsSoundOnlyWhileSoundIsSwitchedOn) {
    struct Case {
        const char* name;
        int stored;  // -1: no key
        bool plays;
    };
    const Case cases[] = {{"on", 1, true}, {"off", 0, false}, {"never set", -1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PopupWorld w;
        // A stored value of -1 leaves the key unwritten, so the case covers the default, which is
        // sound on.
        if (c.stored >= 0) {
            w.g.prefs.setInt("sound_enabled", c.stored);
        }
        w.load();
        AudioClip jingle;
        jingle.length = 2;
        auto& popup = w.open<LevelWinPop>(w.win());
        popup.getComponent<AudioSource>()->clip = &jingle;
        // The template's source has playOnAwake off, so the copy is still silent here and the clip
        // can be set before the popup's first frame decides whether to play it.
        EXPECT_FALSE(popup.getComponent<AudioSource>()->isPlaying());
        w.g.run(1);
        EXPECT_EQ(popup.getComponent<AudioSource>()->isPlaying(), c.plays);
    }
}

// A level scene with the inventory and, when asked, its saver.
struct SavingLevel {
    // The scene builder calls `extra`, so it must be set before load() for the bag and the saver
    // to exist.
    PopupWorld w;
    explicit SavingLevel(bool withSaver) {
        w.extra = [withSaver](World& world) {
            auto& bag = world.createObject("Bag").addComponent<InventoryHolder>();
            if (withSaver) {
                world.createObject("Saver").addComponent<SaveLoadItem>().inventoryHolder = &bag;
            }
        };
        w.load();
        w.g.run(1);  // the saver starts: a new player's first save
    }
    bool saved(int n) const { return w.g.data.exists("Saves/save_" + std::to_string(n) + ".txt"); }
};

TEST(LevelWinPop, NextSavesTheInventoryThenLoadsTheMapOneSecondOfGameTimeLater) {
    SavingLevel s(true);
    auto& popup = s.w.open<LevelWinPop>(s.w.win());
    // Nothing in the test assigns the inventory; the popup has found the scene's holder by itself.
    EXPECT_EQ(popup.inventoryHolder.get(), s.w.find("Bag")->getComponent<InventoryHolder>());
    ASSERT_TRUE(s.saved(1));
    s.w.g.run(1);

    popup.OnNextButtonPressed();
    EXPECT_TRUE(s.saved(2));
    s.w.g.runSeconds(0.9f);
    EXPECT_EQ(s.w.scene(), "Level");
    // Paused, the map waits until the game runs again.
    s.w.g.world.setTimeScale(0);
    s.w.g.runSeconds(2);
    EXPECT_EQ(s.w.scene(), "Level");
    s.w.g.world.setTimeScale(1);
    // Game time adds up to 0.9 + 0.14 = 1.04 s, just past the one second wait; the 2 s spent at
    // time scale 0 count for nothing.
    s.w.g.runSeconds(0.14f);
    EXPECT_EQ(s.w.scene(), "LevelScreen");
}

TEST(LevelWinPop, UnitsTakenOutButNeverPlacedAreBackInTheBagBeforeItIsSaved) {
    SavingLevel s(true);
    auto& popup = s.w.open<LevelWinPop>(s.w.win());
    s.w.g.run(1);
    ItemObjectSO pear;
    pear.setResourcePath("ItemSO/Pear");
    Template model;
    auto& bag = *s.w.find("Bag")->getComponent<InventoryHolder>();
    auto& spawner = s.w.g.world.createObject("Touch").addComponent<TouchSpawner>();
    // The pear goes into the bag only through this give-back callback. Finding it in the second
    // save therefore shows that the callback ran before the file was written.
    spawner.Arm(&model, [&] { bag.InventorySystem().AddItem(&pear, 1); });
    popup.OnNextButtonPressed();
    EXPECT_EQ(spawner.PendingUnits(), 0);
    const auto saved = s.w.g.data.readText("Saves/save_2.txt");
    ASSERT_TRUE(saved.has_value());
    EXPECT_NE(saved->find("ItemSO/Pear"), std::string::npos);
}

TEST(LevelWinPop, NextWithoutAnInventorySaverSkipsTheSaveAndStillReturnsToTheMap) {
    SavingLevel s(false);
    auto& popup = s.w.open<LevelWinPop>(s.w.win());
    s.w.g.run(1);
    popup.OnNextButtonPressed();
    EXPECT_TRUE(s.w.g.world.log().contains(
        LogLevel::Error,
        "LevelWinPop on 'Canvas/Win': no SaveLoadItem in the scene; the inventory is not saved"));
    // Without a saver not even the first save exists, yet the map still loads once the second has
    // passed.
    EXPECT_FALSE(s.saved(1));
    s.w.g.runSeconds(1.1f);
    EXPECT_EQ(s.w.scene(), "LevelScreen");
}

}  // namespace
}  // namespace altar
