/*
 * Drives an InGameManager through level ends, scene changes, skips and screen captures. A test
 * sets the won or lost flag on a FakeGameLogic and the "ads" preference that counts level ends,
 * then lets simulated time pass. LevelWorld tallies the complete and fail events that follow the
 * wait, and the other results are read from the preferences, the active scene and the log. The
 * capture test swaps in a fake capture service that can be told to write nothing.
 */
#include "appflow/in_game_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "appflow/ad_flow.h"
#include "platform/capture/screen_capture.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/text.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

// The Level builder fills in logic and manager, so both are null until that scene is loaded, and
// the tests leave them alone after moving to another scene. The builder and the listeners capture
// this, so a LevelWorld has to stay where it was constructed.
struct LevelWorld {
    GameWorld g;
    World& world = g.world;
    FakeGameLogic* logic = nullptr;
    InGameManager* manager = nullptr;
    int completes = 0;
    int fails = 0;

    LevelWorld() {
        world.scenes().addScene("Level", [this](World& w, Scene&) {
            logic = &w.createObject("Logic").addComponent<FakeGameLogic>();
            manager = &w.createObject("InGame").addComponent<InGameManager>();
            return true;
        });
        world.scenes().addScene("LevelSelect", [](World&, Scene&) { return true; });
        world.scenes().addScene("Other", [](World&, Scene&) { return true; });
        // Loads at once rather than on a later frame, which is why manager can be used on the next
        // line.
        EXPECT_TRUE(world.scenes().loadNow("Level"));
        manager->OnWaitForLevelComplete.add(
            [this](InGameManager*, const EmptyEventArgs&) { ++completes; });
        manager->OnWaitForLevelFail.add([this](InGameManager*, const EmptyEventArgs&) { ++fails; });
    }
    // The default of -1 keeps a missing key apart from a counter that was reset to 0.
    std::int32_t ads() const { return g.prefs.getInt("ads", -1); }
};

// A level end adds one to the stored counter, and only a counter that lands on exactly 2 leads to
// an event. Starting from 1, a win makes it 2, and 1.5 s later it is reset to 0 and completes
// becomes 1. Starting from 2 it becomes 3, misses the match, and stays there with no event.
TEST(InGameManager, EverySecondLevelEndAsksOnce1point5SecondsLater) {
    struct Case {
        const char* what;
        std::int32_t before;
        bool won, lost;
        std::int32_t atEnd, afterWait;
        int completes, fails;
    };
    const std::vector<Case> cases = {
        {"first level end ever: counted, nothing asked", 0, true, false, 1, 1, 0, 0},
        {"second, won", 1, true, false, 2, 0, 1, 0},
        {"second, lost", 1, false, true, 2, 0, 0, 1},
        {"won and lost in one frame: the failure path", 1, true, true, 2, 0, 0, 1},
        {"a counter left at 2 climbs past it for good", 2, true, false, 3, 3, 0, 0},
        {"no level end: nothing counted", 1, false, false, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelWorld l;
        l.g.prefs.setInt("ads", c.before);
        l.g.run(2);
        l.logic->won = c.won;
        l.logic->lost = c.lost;
        // The flags stay true for all five frames, yet the end counts once: 1 becomes 2, not 6.
        l.g.run(5);
        EXPECT_EQ(l.ads(), c.atEnd);
        EXPECT_EQ(l.manager->adsIndex, c.atEnd);
        // 1.3 s and the few frames before it fall short of the wait; the next 0.4 s carry it past
        // 1.5 s.
        l.g.runSeconds(1.3f);
        EXPECT_EQ(l.completes + l.fails, 0);  // not before 1.5 s
        l.g.runSeconds(0.4f);
        EXPECT_EQ(l.ads(), c.afterWait);
        EXPECT_EQ(l.completes, c.completes);
        EXPECT_EQ(l.fails, c.fails);
        // Long enough for another full wait while the flags are still set, so a second event would
        // show up here.
        l.g.runSeconds(3);
        EXPECT_EQ(l.completes, c.completes);  // at most once per scene
        EXPECT_EQ(l.fails, c.fails);
    }
}

TEST(InGameManager, TheWaitRunsOnGameTimeAndEndsWithTheScene) {
    {
        LevelWorld l;
        l.g.prefs.setInt("ads", 1);
        l.logic->won = true;
        l.g.run(2);
        // With the scale at zero, 3 s of running is twice the wait and still must not finish it.
        l.world.setTimeScale(0);
        l.g.runSeconds(3);
        EXPECT_EQ(l.completes, 0);
        l.world.setTimeScale(1);
        l.g.runSeconds(1.6f);
        EXPECT_EQ(l.completes, 1);
    }
    {
        LevelWorld l;
        l.g.prefs.setInt("ads", 1);
        l.logic->lost = true;
        l.g.run(2);
        // The wait is pending when the scene changes. The 2 s that follow would be enough for it
        // to end, so a wait that outlived its scene would raise the fail event. The counter stays
        // at 2, the starting point of the case above that climbs past it.
        ASSERT_TRUE(l.world.scenes().load("Other"));
        l.g.runSeconds(2);
        EXPECT_EQ(l.ads(), 2);  // counted, and nothing resets it
        EXPECT_EQ(l.fails, 0);
    }
}

TEST(InGameManager, LeaveOperationsLoadLevelSelectAndChangeSceneTheNamedOne) {
    for (int which = 0; which < 4; ++which) {
        LevelWorld l;
        InGameManager& m = *l.manager;
        switch (which) {
            case 0:
                m.AbandonLevel();
                break;
            case 1:
                m.QuitLevel();
                break;
            case 2:
                m.NextLevel();
                break;
            default:
                m.ChangeScene("Other");
                break;
        }
        l.g.run(2);
        EXPECT_EQ(l.world.activeScene().name(), which == 3 ? "Other" : "LevelSelect");
    }
    LevelWorld l;
    // No frame is run before the check: the unknown name is reported within the call itself.
    l.manager->ChangeScene("Nowhere");
    EXPECT_TRUE(
        l.world.log().contains(LogLevel::Error, "InGameManager: no scene 'Nowhere' to load"));
}

TEST(InGameManager, SpendingASkipRaisesTheSkipEventAndAsksForARewardedAd) {
    LevelWorld l;
    int skips = 0;
    l.manager->OnSkipLevel.add([&](BaseManager*, const EmptyEventArgs&) { ++skips; });
    l.manager->InInitializeMethod();
    l.manager->InInitializeMethod();
    EXPECT_EQ(l.world.log().count("extra effort"), 2u);
    l.manager->SpendSkipLevel();
    // Exactly one also shows that the two InInitializeMethod calls raised nothing. The "called"
    // line comes from the base manager's OnInitializeMethod.
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(l.world.log().contains("called"));
    // LevelWorld adds no ad control, so the request for a rewarded ad ends in this error, after
    // the skip event has already been raised.
    EXPECT_TRUE(l.world.log().contains(LogLevel::Error,
                                       "InGameManager: no ad control to show a rewarded ad"));
    l.manager->EarnSkipLevel();
    EXPECT_EQ(skips, 1);
}

TEST(InGameManager, DebugTextGoesIntoItsLabel) {
    LevelWorld l;
    auto& label = l.world.createObject("Debug").addComponent<Text>();
    l.manager->debugText = &label;
    l.manager->SetDebugText("frame 12");
    EXPECT_EQ(label.text, "frame 12");
    l.manager->debugText = nullptr;
    l.manager->SetDebugText("nobody");  // no label: nothing breaks
}

// A screen capture that writes a small file, or nothing, where it is asked to.
struct FakeCapture final : ServiceBase, ScreenCapture {
    bool writes = true;
    std::vector<std::filesystem::path> asked;
    bool captureName(std::string_view name) override { return captureName(name, "."); }
    bool captureName(std::string_view name, const std::filesystem::path& folder) override {
        asked.push_back(folder / std::string(name));
        // An ofstream does not create folders, so the export folder has to exist before the
        // manager asks for the capture.
        if (writes) {
            std::ofstream(folder / std::string(name)) << "png";
        }
        // True even when nothing was written, so the manager cannot learn of the failure from this
        // result and has to look for the file.
        return true;
    }
};

TEST(InGameManager, CapturePngTakesPlainNamesAndSaysSavedOnlyOnceWritten) {
    for (bool writes : {true, false}) {
        LevelWorld l;
        auto& capture = l.world.addService<FakeCapture>();
        l.world.exposeService<ScreenCapture>(capture);
        capture.writes = writes;
        l.manager->capturePNG("shot");
        l.g.run(2);
        ASSERT_EQ(capture.asked.size(), 1u);
        EXPECT_EQ(capture.asked[0], l.manager->ExportFolder() / "shot.png");
        EXPECT_EQ(capture.asked[0].parent_path().filename(), "Exported");
        const bool saved = l.world.log().contains("saved to " + l.g.data.root().string());
        EXPECT_EQ(saved, writes);
        EXPECT_EQ(
            l.world.log().contains(LogLevel::Error,
                                   "capturePNG: " + capture.asked[0].string() + " was not written"),
            !writes);
        // Clears the export before the next round, where a leftover shot.png in the same folder
        // would pass for a fresh capture.
        std::filesystem::remove_all(l.manager->ExportFolder());
    }
    LevelWorld l;
    auto& capture = l.world.addService<FakeCapture>();
    l.world.exposeService<ScreenCapture>(capture);
    // A path leading out of the folder, one into a subfolder and an empty name: none of them may
    // reach the capture service.
    for (const char* bad : {"../escape", "a/b", ""}) {
        l.manager->capturePNG(bad);
    }
    l.g.run(2);
    EXPECT_TRUE(capture.asked.empty());
    EXPECT_FALSE(l.world.log().contains("saved to " + l.g.data.root().string()));
}

}  // namespace
}  // namespace altar::testing
