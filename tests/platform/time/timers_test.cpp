/*
 * Drives timers, coroutines and tweens by stepping a World with chosen frame times, so results
 * depend on the steps and not on real time. Scheduled work belongs to an owner: each step moves it
 * on by scaled time, a time scale of zero holds it unless it waits on unscaled time, and
 * destroying the owner drops it without running its callbacks. The easing test checks the curves
 * alone, and the last test ends a World while coroutines are still suspended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/world.h"

namespace altar {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    // Must stay above owner: members are initialised in order of declaration, and owner is created
    // in this world.
    World world;
    Component& owner = world.createObject("Owner").addComponent<Component>();

    void run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            world.step(dt);
        }
    }
};

TEST_F(TimersTest, OneShotFiresOnceAfterItsGameTime) {
    int fired = 0;
    // At 0.1 s a frame, three frames reach 0.3 s and the fourth passes 0.35 s.
    world.scheduler().after(owner, 0.35f, [&] { ++fired; });
    run(3);
    EXPECT_EQ(fired, 0);
    run(1);
    EXPECT_EQ(fired, 1);
    run(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, RepeatingTimersFireEveryPeriodAndStopByName) {
    int ticks = 0, other = 0;
    // A name may be shared: the second "spawn" timer runs beside the first, and stopAll ends both.
    world.scheduler().every(owner, "spawn", 0.2f, [&] { ++ticks; });
    world.scheduler().every(owner, "spawn", 0.5f, [&] { ++ticks; });
    world.scheduler().every(owner, "status", 0.2f, [&] { ++other; });
    run(10);  // 1 s: 5 + 2 fires of "spawn"
    EXPECT_EQ(ticks, 7);
    world.scheduler().stopAll("spawn");
    run(10);
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(other, 10);
}

TEST_F(TimersTest, PauseHoldsTimersAndRoutines) {
    int fired = 0;
    world.scheduler().after(owner, 0.25f, [&] { ++fired; });
    world.setTimeScale(0);
    // Five seconds of paused frames count for nothing; the timer then needs three running frames
    // to pass 0.25 s.
    run(50);
    EXPECT_EQ(fired, 0);
    world.setTimeScale(1);
    run(3);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, TimersAndRoutinesDieWithTheirOwner) {
    int fired = 0;
    bool resumed = false;
    world.scheduler().after(owner, 0.1f, [&] { ++fired; });
    // The flag is passed as a parameter because parameters are kept in the coroutine frame. A
    // capture would live in the temporary lambda, which is gone by the time the coroutine resumes.
    world.scheduler().start(owner, [](bool& flag) -> Routine {
        co_await WaitSeconds{0.1f};
        flag = true;
    }(resumed));
    // From here on owner refers to a destroyed component and must not be used.
    world.destroyNow(owner.object());
    run(5);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.scheduler().routineCount(), 0u);
}

TEST_F(TimersTest, RoutinesWaitSecondsFramesAndConditionLoops) {
    std::vector<std::string> steps;
    bool gate = false;
    auto routine = [](std::vector<std::string>& out, bool& open, const World& w) -> Routine {
        out.push_back("begin@" + std::to_string(w.time().frameCount));
        co_await NextFrame{};
        out.push_back("frame@" + std::to_string(w.time().frameCount));
        co_await WaitSeconds{0.3f};
        out.push_back("seconds@" + std::to_string(w.time().frameCount));
        while (!open) {
            co_await NextFrame{};
        }
        out.push_back("until@" + std::to_string(w.time().frameCount));
    };
    world.step(0.1f);  // frame 1
    world.scheduler().start(owner, routine(steps, gate, world));
    run(6);  // frames 2..7
    // Set between frames 7 and 8, so the loop first sees it in frame 8.
    gate = true;
    run(2);
    // The body runs up to its first wait before the next step, hence begin@1. NextFrame resumes in
    // frame 2, and 0.3 s at 0.1 s a frame adds three more, giving frame 5.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin@1", "frame@2", "seconds@5", "until@8"}));
}

TEST_F(TimersTest, UnscaledWaitsKeepMovingWhilePaused) {
    bool done = false;
    world.scheduler().start(owner, [](bool& flag) -> Routine {
        co_await WaitUnscaledSeconds{0.2f};
        flag = true;
    }(done));
    world.setTimeScale(0);
    run(3);
    EXPECT_TRUE(done);
}

TEST(Tweens, LandExactlyOnTheTargetAndThenComplete) {
    struct Case {
        Ease curve;
        float from, to;
    };
    // In float arithmetic, from + (to - from) need not equal to, so an exact landing is not a
    // given for pairs such as 0.1 and 0.3.
    const Case cases[] = {
        {Ease::Linear, 0.1f, 0.3f}, {Ease::OutBounce, 0, 1},          {Ease::InBack, 5, -2.7f},
        {Ease::OutSine, 1, 0},      {Ease::InOutElastic, 0.3f, 0.7f},
    };
    for (const auto& c : cases) {
        World world;
        auto& o = world.createObject("O");
        float value = c.from;
        int completed = 0;
        std::vector<float> seen;
        world.tweens().value<float>(
            o, c.from, c.to, 0.5f, c.curve,
            [&](const float& v) {
                value = v;
                seen.push_back(v);
            },
            [&] { ++completed; });
        // Thirty frames make one second, twice the length of the tween, so a second completion
        // would be noticed.
        for (int i = 0; i < 30; ++i) {
            world.step(1.0f / 30);
        }
        EXPECT_EQ(value, c.to) << easeName(c.curve);  // exact, not approximately
        EXPECT_EQ(completed, 1) << easeName(c.curve);
        // Half a second is 15 frames at this rate; 14 leaves room for rounding in the summed time.
        EXPECT_GE(seen.size(), 14u) << easeName(c.curve);
    }
}

TEST(Tweens, PausedTweensHoldAndStoppedTweensNeverComplete) {
    World world;
    auto& o = world.createObject("O");
    o.transform().setLocalScale({0, 0, 0});
    bool completed = false;
    world.tweens().localScale(o, {1, 1, 1}, 0.2f, Ease::OutBack, [&] { completed = true; });
    world.step(0.05f);
    world.step(0.05f);
    // Two steps of 0.05 s are half of the 0.2 s tween, so the scale is caught on its way.
    const Vec3 midway = o.transform().localScale();
    world.setTimeScale(0);
    for (int i = 0; i < 20; ++i) {
        world.step(0.05f);
    }
    EXPECT_EQ(o.transform().localScale(), midway);
    EXPECT_EQ(world.tweens().stopAllOf(o), 1u);
    world.setTimeScale(1);
    // Another 0.5 s would be ample to finish the tween, so an unchanged scale shows that stopping
    // neither jumps to the target nor lets it run on.
    for (int i = 0; i < 10; ++i) {
        world.step(0.05f);
    }
    EXPECT_FALSE(completed);
    EXPECT_EQ(o.transform().localScale(), midway);
}

TEST(Tweens, DieWithTheirTarget) {
    World world;
    auto& o = world.createObject("O");
    bool completed = false;
    world.tweens().localPosition(o, {1, 0, 0}, 0.1f, Ease::Linear, [&] { completed = true; });
    world.destroyNow(o);
    // Longer than the whole tween, so it would have completed here if it had outlived its target.
    world.step(0.2f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST(Easing, CurvesStartAtZeroEndAtOneAndNamesRoundTrip) {
    for (const auto* name : {"Linear", "OutBounce", "InBack", "OutSine", "InOutBack", "InBounce",
                             "InOutBounce", "OutElastic"}) {
        const auto curve = easeFromName(name);
        ASSERT_TRUE(curve) << name;
        EXPECT_EQ(easeName(*curve), name);
        EXPECT_EQ(ease(*curve, 0), 0);
        EXPECT_EQ(ease(*curve, 1), 1);
    }
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0);   // backs up first
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1);  // overshoots
    // The first arc of the bounce ends at 1 / 2.75, where 7.5625 * t * t is exactly 1.
    EXPECT_NEAR(ease(Ease::OutBounce, 1 / 2.75f), 1, 1e-5);
    EXPECT_FALSE(easeFromName("Wobble"));
}

}  // namespace
}  // namespace altar

namespace altar {
namespace {

// A world torn down while routines still wait must free them once, whatever they wait for.
TEST(Routines, AWorldEndingWhileRoutinesWaitFreesThemCleanly) {
    // Starts two coroutines that cannot finish in this test: one loops until flag is true, which
    // nothing here sets, and the other waits 100 s while the world runs for 0.04 s.
    struct Waiter : Component {
        bool flag = false;
        std::string label = "a label long enough to live on the heap, not in place";
        void onStart() override {
            world().scheduler().start(*this, until());
            world().scheduler().start(*this, seconds());
        }
        // A member coroutine keeps the this pointer, not a copy of the component, so it must not
        // be resumed once the component is gone.
        Routine until() {
            std::string local = label;  // lives in the coroutine frame
            while (!flag || local.empty()) {
                co_await NextFrame{};
            }
            flag = false;
        }
        Routine seconds() { co_await WaitSeconds{100}; }
    };
    auto world = std::make_unique<World>();
    world->createObject("W").addComponent<Waiter>();
    world->step(0.02f);
    world->step(0.02f);
    EXPECT_EQ(world->scheduler().routineCount(), 2u);
    // Frees the world with both coroutines suspended, which also has to destroy the string held in
    // the first one's frame. No check follows, so a mistake would show as a crash or in a memory
    // checker.
    world.reset();
}

}  // namespace
}  // namespace altar
