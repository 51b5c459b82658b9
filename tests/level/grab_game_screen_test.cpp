/*
 * Plays the level controller through whole levels in a small scene: choosing and creating the
 * level, the states from waiting through countdown and play to the end, pausing, popups and
 * restarting. Most tests configure the scene first, load it, run one frame for the start step and
 * only then send input or call the controller. What they check is the controller's state and
 * timers, the texts and the bar it drives, the objects created under the stage and the canvas, and
 * the error lines in the log.
 */
#include "level/grab_game_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "level/level_scene.h"

namespace altar {
namespace {

using testing::LevelScene;
using testing::PopupProbe;
using State = GrabGameScreen::State;

// What OnStateChanged delivered, with the frame and the scaled game time it came at.
struct StateChange {
    State state;
    std::int64_t frame;
    double time;
    // Read from the sender while the event is being delivered, so it shows the play timer as a
    // listener would see it.
    float normalized;
};

// Subscribes to the controller that exists now; one created by a restart is not recorded. Both
// arguments are captured by reference, so they must outlive every event that is raised.
std::vector<StateChange>& recordStates(LevelScene& s, std::vector<StateChange>& out) {
    s.controller().OnStateChanged.add([&s, &out](GrabGameScreen* sender, const auto& args) {
        out.push_back({args.state, s.g.world.time().frameCount, s.g.world.time().time,
                       sender->GetGamePlayingTimerNormalized()});
    });
    return out;
}

// Runs frames until the controller is in `wanted`, at most `limit` frames.
bool runUntil(LevelScene& s, State wanted, float dt, int limit = 10000) {
    // The state is tested before each step, so no frame runs if it is already reached. The default
    // limit at 0.02 s a frame is 200 s of game time, well over the 33 s of countdown and play.
    for (int i = 0; i < limit && s.controller().state != wanted; ++i) {
        s.g.world.step(dt);
    }
    return s.controller().state == wanted;
}

// ---- choosing and creating the level ------------------------------------------------------

constexpr int kNoGroup = -1;

// One way of choosing the level. The optional fields tell "not set" from the value 0, which is a
// valid position.
struct LevelChoice {
    const char* name;
    int groupSize;                       // kNoGroup: nodeGroupSO left unset
    std::optional<std::int32_t> stored;  // the "level" preference
    std::optional<int> authored;         // index of the authored currentNodeSO
    std::optional<int> played;           // none: no level at all
    const char* error;                   // the one error line expected, or null
};

// A stored position inside the group wins, one outside it falls back to entry 0, and without a
// stored one the authored level is kept. With five levels, 4 is the last valid position and 7 or
// -1 give level 0.
TEST(GrabGameScreen, ChoosesTheLevelFromTheStoredPositionOrTheAuthoredNode) {
    const LevelChoice cases[] = {
        {"absent key keeps the authored level", 5, std::nullopt, 2, 2, nullptr},
        {"absent key without an authored level plays the first", 5, std::nullopt, std::nullopt, 0,
         nullptr},
        {"a stored position wins over the authored level", 5, 3, 1, 3, nullptr},
        {"the last position", 5, 4, std::nullopt, 4, nullptr},
        {"7 with 5 levels plays the first", 5, 7, 2, 0, nullptr},
        {"negative plays the first", 5, -1, 2, 0, nullptr},
        {"the most negative plays the first", 5, std::numeric_limits<std::int32_t>::min(),
         std::nullopt, 0, nullptr},
        {"a stored position in an empty group", 0, 0, std::nullopt, std::nullopt,
         "GrabGameScreen on Controller: nodeGroupSO 'SO/Group' has no nodeSOList entries; no "
         "level content created"},
        {"nothing authored in an empty group", 0, std::nullopt, std::nullopt, std::nullopt,
         "GrabGameScreen on Controller: nodeGroupSO 'SO/Group' has no nodeSOList entries; no "
         "level content created"},
        {"an empty group does not matter when the authored level is kept", 0, std::nullopt, 3, 3,
         nullptr},
        {"no group at all", kNoGroup, 1, std::nullopt, std::nullopt,
         "GrabGameScreen on Controller: nodeGroupSO is not set; no level content created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene s;
        if (c.groupSize != kNoGroup) {
            // Shrinks the group's list only. The level assets stay in s.levels, so an authored
            // level can exist even when the group is empty.
            s.group.nodeSOList.resize(static_cast<std::size_t>(c.groupSize));
        }
        if (c.stored) {
            // Stored before the load, because the controller chooses its level from it while being
            // set up.
            s.g.prefs.setInt("level", *c.stored);
        }
        s.configure = [&](GrabGameScreen& gs) {
            if (c.groupSize == kNoGroup) {
                gs.nodeGroupSO = nullptr;
            }
            if (c.authored) {
                gs.currentNodeSO = s.levels[static_cast<std::size_t>(*c.authored)].get();
            }
        };
        s.load();
        std::vector<const CraftingRecipeSO*> announced;
        // Added after the load but before the first frame, so that none of the announcements is
        // missed.
        s.controller().OnRecipeLoaded.add(
            [&](GrabGameScreen*, const auto& args) { announced.push_back(args.goalRecipeSO); });
        s.g.run(3);

        const auto stage = LevelScene::childNames(s.object("Stage"));
        if (c.played) {
            const auto k = static_cast<std::size_t>(*c.played);
            EXPECT_EQ(s.controller().currentNodeSO, s.levels[k].get());
            // The level's content is created next to the spawn point and carries the chosen
            // level's name.
            EXPECT_EQ(stage,
                      (std::vector<std::string>{"CounterSpawnPoint", "Level" + std::to_string(k)}));
            // Announced again every frame while waiting, always the chosen level's goal.
            EXPECT_EQ(announced, std::vector<const CraftingRecipeSO*>(3, s.goals[k].get()));
        } else {
            EXPECT_EQ(s.controller().currentNodeSO, nullptr);
            EXPECT_EQ(stage, std::vector<std::string>{"CounterSpawnPoint"});
            EXPECT_TRUE(announced.empty());
            EXPECT_EQ(s.countdownText().text, "Ready");  // still running, nothing to play
        }
        const auto errors = testing::errorLines(s.g.world.log());
        if (c.error != nullptr) {
            // The whole list is compared, so the error must appear exactly once although three
            // frames have run.
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        } else {
            EXPECT_TRUE(errors.empty());
        }
    }
}

TEST(GrabGameScreen, ALevelWithoutContentOrSpawnPointIsReportedAndCreatesNothing) {
    struct Case {
        const char* name;
        bool dropPrefab;
        bool dropSpawnPoint;
        const char* error;
    };
    const Case cases[] = {
        {"no levelPrefab", true, false,
         "GrabGameScreen on Controller: level 'SO/Level0' has no levelPrefab; no level content "
         "created"},
        {"no counterSpawnPoint", false, true,
         "GrabGameScreen on Controller: counterSpawnPoint is not set; no level content created"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene s;
        if (c.dropPrefab) {
            // Level 0 is the one chosen here, since nothing is stored or authored.
            s.levels[0]->levelPrefab = nullptr;
        }
        s.configure = [&](GrabGameScreen& gs) {
            if (c.dropSpawnPoint) {
                gs.counterSpawnPoint.reset();
            }
        };
        s.load();
        s.g.run(2);
        EXPECT_TRUE(s.g.world.log().contains(LogLevel::Error, c.error));
        EXPECT_EQ(LevelScene::childNames(s.object("Stage")),
                  std::vector<std::string>{"CounterSpawnPoint"});
        // The choice stands even though its content could not be created.
        EXPECT_EQ(s.controller().currentNodeSO, s.levels[0].get());
    }
}

TEST(GrabGameScreen, StartOpensTheIntroPopupUnderTheCanvasAndWaitsReady) {
    LevelScene s;
    s.load();
    EXPECT_EQ(s.controller().state, State::WaitingToStart);
    EXPECT_EQ(LevelScene::childNames(s.object("Canvas")),
              (std::vector<std::string>{"Timer", "Bar"}));  // not before the start step
    s.g.run(1);
    EXPECT_EQ(LevelScene::childNames(s.object("Canvas")),
              (std::vector<std::string>{"Timer", "Bar", "IntroPopup"}));
    EXPECT_EQ(s.countdownText().text, "Ready");
    EXPECT_TRUE(testing::errorLines(s.g.world.log()).empty());
}

// ---- states and timers --------------------------------------------------------------------

TEST(GrabGameScreen, InteractStartsTheCountdownOnlyWhileWaiting) {
    const State states[] = {State::WaitingToStart, State::CountdownToStart, State::GamePlaying,
                            State::GameEnded};
    for (const State from : states) {
        SCOPED_TRACE(static_cast<int>(from));
        LevelScene s;
        s.load();
        s.g.run(1);
        // Forces the state under test. The recording starts after it, so only changes caused by
        // the interact are counted.
        s.controller().SetGameState(from);
        // Keeps the forced playing state from running out of time during the three frames below.
        s.controller().gamePlayingTimer = 20;
        std::vector<StateChange> changes;
        recordStates(s, changes);
        s.interact();
        s.g.run(3);
        if (from == State::WaitingToStart) {
            // Three frames are far less than the three-second countdown, so no second change can
            // follow yet.
            ASSERT_EQ(changes.size(), 1u);
            EXPECT_EQ(changes[0].state, State::CountdownToStart);
            EXPECT_EQ(s.controller().state, State::CountdownToStart);
        } else {
            EXPECT_TRUE(changes.empty());
            EXPECT_EQ(s.controller().state, from);
        }
    }
}

TEST(GrabGameScreen, PlayStartsAfterMoreThanThreeSecondsAndEndsThirtySecondsLater) {
    // Binary fractions keep the sums exact, so "more than" is tested at its very edge.
    for (const float dt : {0.0625f, 0.125f, 0.25f}) {
        // Covers both update orders, input before the controller and after it; the phase lengths
        // must not depend on which comes first.
        for (const bool inputFirst : {true, false}) {
            SCOPED_TRACE("dt " + std::to_string(dt) + (inputFirst ? ", input first" : ""));
            LevelScene s;
            s.inputFirst = inputFirst;
            s.load();
            s.g.run(1, dt);
            std::vector<StateChange> changes;
            recordStates(s, changes);
            s.interact();
            ASSERT_TRUE(runUntil(s, State::GameEnded, dt));
            ASSERT_EQ(changes.size(), 3u);
            const StateChange& countdown = changes[0];
            const StateChange& playing = changes[1];
            const StateChange& ended = changes[2];
            EXPECT_EQ(countdown.state, State::CountdownToStart);
            EXPECT_EQ(playing.state, State::GamePlaying);
            EXPECT_EQ(ended.state, State::GameEnded);

            // The first frame with more than 3 s since the interact, and not one later.
            EXPECT_GT(playing.time - countdown.time, 3.0);
            // Going back by dt gives the frame before. With dt = 0.25 play starts 3.25 s after the
            // interact, as the frame at exactly 3.0 s is not yet "more than" 3.
            EXPECT_LE(playing.time - dt - countdown.time, 3.0);
            EXPECT_GT(ended.time - playing.time, 30.0);
            EXPECT_LE(ended.time - dt - playing.time, 30.0);

            EXPECT_EQ(playing.normalized, 0.0f);
            EXPECT_GT(ended.normalized, 1.0f);
            // The timer overshoots by one frame at most: with dt = 0.25 that is 30.25 / 30, about
            // 1.0083. The small extra term allows for rounding.
            EXPECT_LE(ended.normalized, 1.0f + dt / 30.0f + 1e-6f);
            EXPECT_EQ(s.bar().fillAmount, ended.normalized);
            // The text follows one frame after the change of state.
            s.g.run(1, dt);
            EXPECT_EQ(s.countdownText().text, "Time out");
            EXPECT_FALSE(s.controller().IsGamePlaying());
            EXPECT_TRUE(s.controller().IsGameOver());
        }
    }
}

TEST(GrabGameScreen, CountdownAndPlayingShowTheirTextsAndTheBarFills) {
    LevelScene s;
    s.load();
    s.g.run(1, 0.125f);
    s.interact();
    s.g.run(1, 0.125f);  // the interact frame itself does not count
    EXPECT_TRUE(s.controller().IsCountdownToStartActive());
    EXPECT_EQ(s.countdownText().text, "3.0");
    // 20 frames of 0.125 s take 2.5 s off the 3, leaving 0.5, which is shown without its leading
    // zero.
    s.g.run(20, 0.125f);
    EXPECT_EQ(s.controller().GetCountdownToStartTimer(), 0.5f);
    EXPECT_EQ(s.countdownText().text, ".5");
    ASSERT_TRUE(runUntil(s, State::GamePlaying, 0.125f));
    // The play timer is still full on the frame that play starts, so these 60 frames give exactly
    // 7.5 / 30 = 0.25.
    s.g.run(60, 0.125f);  // 7.5 of 30 seconds
    EXPECT_TRUE(s.controller().IsGamePlaying());
    EXPECT_EQ(s.countdownText().text, "Playing");
    EXPECT_EQ(s.bar().fillAmount, 0.25f);
}

TEST(GrabGameScreen, PauseFreezesTheCountdownAndThePlayTimerWhileUpdatesGoOn) {
    for (const State phase : {State::CountdownToStart, State::GamePlaying}) {
        SCOPED_TRACE(static_cast<int>(phase));
        LevelScene s;
        s.load();
        s.g.run(1);
        int paused = 0;
        int unpaused = 0;
        s.controller().OnGamePaused.add([&](GrabGameScreen*, const auto&) { ++paused; });
        s.controller().OnGameUnpaused.add([&](GrabGameScreen*, const auto&) { ++unpaused; });
        s.interact();
        s.g.run(5);
        if (phase == State::GamePlaying) {
            ASSERT_TRUE(runUntil(s, State::GamePlaying, 0.02f));
            // Moves the play timer and the bar off their starting values, so that a reset would
            // not pass for a freeze.
            s.g.run(10);
        }
        s.pressPause();
        s.g.run(1);
        ASSERT_TRUE(s.controller().isGamePaused);
        EXPECT_EQ(s.g.world.time().timeScale, 0.0f);
        // Taken only after the frame that handled the pause, so these are the values that have to
        // stay fixed.
        const float countdown = s.controller().countdownToStartTimer;
        const float playing = s.controller().gamePlayingTimer;
        const float fill = s.bar().fillAmount;

        // A marker text: if it is gone afterwards, the controller must have written its own text
        // during the pause.
        s.countdownText().text = "stale";
        // 200 frames of 0.02 s are 4 s, enough to finish the countdown if it were still running.
        s.g.run(200);
        EXPECT_EQ(s.controller().countdownToStartTimer, countdown);
        EXPECT_EQ(s.controller().gamePlayingTimer, playing);
        EXPECT_EQ(s.bar().fillAmount, fill);
        EXPECT_EQ(s.controller().state, phase);
        EXPECT_NE(s.countdownText().text, "stale");  // the controller still updates

        s.pressPause();  // input still arrives at time scale 0
        s.g.run(2);
        EXPECT_FALSE(s.controller().isGamePaused);
        EXPECT_EQ(s.g.world.time().timeScale, 1.0f);
        if (phase == State::CountdownToStart) {
            EXPECT_LT(s.controller().countdownToStartTimer, countdown);
        } else {
            EXPECT_LT(s.controller().gamePlayingTimer, playing);
        }
        // Each press raised its own event once, and the long pause between them raised none.
        EXPECT_EQ(paused, 1);
        EXPECT_EQ(unpaused, 1);
    }
}

TEST(GrabGameScreen, ElapsedFractionGuardsAPlayPhaseOfNoLength) {
    struct Case {
        float timer;
        float max;
        float expected;
    };
    // The fraction is 1 - timer / max and is not capped: -3 of 30 gives 1.1. A max of 0 gives 1,
    // where dividing would yield NaN or infinity.
    const Case cases[] = {
        {30, 30, 0}, {15, 30, 0.5f}, {0, 30, 1}, {-3, 30, 1.1f}, {0, 0, 1}, {-0.02f, 0, 1},
    };
    for (const auto& c : cases) {
        // A controller outside any world is enough here, with just the two fields set that the
        // cases vary.
        GrabGameScreen gs;
        gs.gamePlayingTimer = c.timer;
        gs.gamePlayingTimerMax = c.max;
        EXPECT_FLOAT_EQ(gs.GetGamePlayingTimerNormalized(), c.expected)
            << c.timer << " of " << c.max;
    }

    // A level authored with no play time ends at once and the bar reads full, not NaN.
    LevelScene s;
    s.configure = [](GrabGameScreen& gs) { gs.gamePlayingTimerMax = 0; };
    s.load();
    s.g.run(1);
    s.interact();
    ASSERT_TRUE(runUntil(s, State::GamePlaying, 0.02f));
    s.g.run(1);
    EXPECT_TRUE(s.controller().IsGameOver());
    EXPECT_EQ(s.bar().fillAmount, 1.0f);
}

// ---- ending, popups, restart --------------------------------------------------------------

TEST(GrabGameScreen, ToggleEndGameStopsPlaySilentlyAndOpensOneEndPopup) {
    LevelScene s;
    s.load();
    s.g.run(1);
    s.interact();
    ASSERT_TRUE(runUntil(s, State::GamePlaying, 0.02f));
    s.g.run(10);
    std::vector<StateChange> changes;
    // Recorded from here on, after play has begun, so whatever it holds at the end came from the
    // ending calls.
    recordStates(s, changes);

    s.controller().ToggleEndGame(0);
    EXPECT_EQ(s.controller().state, State::GameEnded);
    EXPECT_TRUE(s.controller().isGameEnded);
    SceneObject* popup = s.object("Canvas").childByName("EndPopup");
    ASSERT_NE(popup, nullptr);  // opened by the call itself
    // Creation has already happened when ToggleEndGame returns; no frame has run in between.
    EXPECT_TRUE(popup->getComponent<PopupProbe>()->created);

    // Play was stopped with time left, and the timer has to keep that value while frames go on.
    const float timer = s.controller().gamePlayingTimer;
    s.g.run(20);
    EXPECT_EQ(s.controller().gamePlayingTimer, timer);
    EXPECT_EQ(s.countdownText().text, "Time out");

    // A second ending with another star count must neither reopen the popup nor change the state.
    s.controller().ToggleEndGame(3);
    s.g.run(1);
    EXPECT_EQ(s.controller().state, State::GameEnded);
    const auto canvas = LevelScene::childNames(s.object("Canvas"));
    EXPECT_EQ(std::count(canvas.begin(), canvas.end(), "EndPopup"), 1);
    // Neither ending raised OnStateChanged, so a listener to that event does not hear of an end
    // made this way.
    EXPECT_TRUE(changes.empty());
}

TEST(GrabGameScreen, WonAndLostFollowTheFirstEndAndThePlayTimerRunningOut) {
    struct Case {
        const char* what;
        bool timeOut;            // let the play timer run out first
        std::vector<int> stars;  // then these ToggleEndGame calls
        bool won, lost;
    };
    // The first ToggleEndGame call decides, and one star is enough to win. Running out of time
    // counts as lost by itself, and stars given afterwards add a win without taking the loss back,
    // so both can be true.
    const std::vector<Case> cases = {
        {"no stars", false, {0}, false, true},
        {"one star", false, {1}, true, false},
        {"three stars, later calls change nothing", false, {3, 0}, true, false},
        {"no stars, later calls change nothing", false, {0, 3}, false, true},
        {"time out", true, {}, false, true},
        {"time out, then the altar's stars", true, {3}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScene s;
        s.load();
        s.g.run(1);
        s.interact();
        ASSERT_TRUE(runUntil(s, State::GamePlaying, 0.02f));
        // While play is still going on the level is neither won nor lost.
        EXPECT_FALSE(s.controller().GameWon());
        EXPECT_FALSE(s.controller().GameLost());
        if (c.timeOut) {
            // Larger steps get through the 30 s of play in about 120 frames instead of 1500.
            ASSERT_TRUE(runUntil(s, State::GameEnded, 0.25f));
            s.g.run(2);
            EXPECT_EQ(s.countdownText().text, "Time out");
        }
        for (int star : c.stars) {
            s.controller().ToggleEndGame(star);
            s.g.run(1);
        }
        EXPECT_EQ(s.controller().GameWon(), c.won);
        EXPECT_EQ(s.controller().GameLost(), c.lost);
    }
}

TEST(GrabGameScreen, OpenPopupHandsOverACreatedButNotStartedCopy) {
    LevelScene s;
    // The template is made inactive, to show that the opened copy is switched on all the same.
    Template& hidden =
        s.shelf.make("Popups/Hidden", false, [](SceneObject& o) { o.addComponent<PopupProbe>(); });
    s.load();
    s.g.run(1);
    std::vector<PopupProbe*> handed;
    // Runs inside OpenPopup, between the copy's creation and its start, so an opener can fill in
    // the popup before it starts.
    auto onOpened = [&](PopupProbe& p) {
        EXPECT_TRUE(p.created);
        EXPECT_FALSE(p.started);
        EXPECT_TRUE(p.object().activeSelf());  // made active although the template is not
        EXPECT_EQ(p.object().parent(), &s.object("Canvas"));
        handed.push_back(&p);
    };
    s.controller().OpenPopup<PopupProbe>(&hidden, onOpened);
    s.controller().OpenPopup<PopupProbe>(&hidden, onOpened);
    // Both callbacks have already run, although no frame has passed since the calls.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_NE(handed[0], handed[1]);  // not queued or reused: a second popup on top
    s.g.run(1);
    EXPECT_TRUE(handed[0]->started);
    EXPECT_TRUE(handed[1]->started);
}

// Without a template or a canvas nothing is created. If only the component is missing, the copy
// has already been made, so it stays on the canvas and just the callback is left out.
TEST(GrabGameScreen, OpenPopupReportsWhatItCannotOpen) {
    struct Case {
        const char* name;
        bool useTemplate;
        bool dropCanvas;
        const char* error;
        int canvasChildrenAdded;
    };
    const Case cases[] = {
        {"no template", false, false,
         "GrabGameScreen on Controller: no popup template given; no popup opened", 0},
        {"no canvas", true, true,
         "GrabGameScreen on Controller: popCanvas is not set; popup 'Popups/Plain' not opened", 0},
        {"no component of the asked type", true, false,
         "GrabGameScreen on Controller: popup Canvas/Plain lacks the component its opener "
         "expects; it stays open without set-up",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene s;
        // Made without a PopupProbe, which the call below asks for.
        Template& plain = s.shelf.make("Popups/Plain");
        s.load();
        s.g.run(1);
        if (c.dropCanvas) {
            s.controller().popCanvas.reset();
        }
        // The canvas already has children, among them the intro popup, so only the difference
        // counts.
        const int before = s.object("Canvas").childCount();
        bool called = false;
        s.controller().OpenPopup<PopupProbe>(c.useTemplate ? &plain : nullptr,
                                             [&](PopupProbe&) { called = true; });
        EXPECT_FALSE(called);
        EXPECT_TRUE(s.g.world.log().contains(LogLevel::Error, c.error));
        EXPECT_EQ(s.object("Canvas").childCount() - before, c.canvasChildrenAdded);
    }
}

TEST(GrabGameScreen, ANewControllerRunsAtFullSpeedWhateverTheOldTimeScale) {
    // Restarting while paused, and a level scene entered while time stands still.
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart while paused" : "entered at time scale 0");
        LevelScene s;
        if (restart) {
            s.load();
            s.g.run(1);
            s.pressPause();
            s.g.run(1);
            ASSERT_EQ(s.g.world.time().timeScale, 0.0f);
            // Only the address is compared later; the restart replaces this controller.
            const GrabGameScreen* old = &s.controller();
            s.controller().RestartLevel();
            s.g.run(1);
            ASSERT_TRUE(GrabGameScreen::Instance);
            EXPECT_NE(&s.controller(), old);
        } else {
            // Set before the load, so that the new controller is created while time stands still.
            s.g.world.setTimeScale(0);
            s.load();
        }
        EXPECT_EQ(s.g.world.time().timeScale, 1.0f);
        EXPECT_FALSE(s.controller().isGamePaused);
        EXPECT_EQ(s.controller().state, State::WaitingToStart);
        EXPECT_EQ(LevelScene::childNames(s.object("Stage")),
                  (std::vector<std::string>{"CounterSpawnPoint", "Level0"}));
        // The level runs: the countdown moves.
        s.interact();
        // Several frames are needed because the interact frame itself takes nothing off the
        // countdown. At a time scale of 0 the timer would stay at 3.
        s.g.run(3);
        EXPECT_LT(s.controller().countdownToStartTimer, 3.0f);
    }
}

}  // namespace
}  // namespace altar
