/*
 * Checks the order in which a World creates, enables, starts, updates, disables and destroys its
 * objects, and how scene loads, delayed destruction and time scale fit into that order. Recorder
 * components append "Name:step" lines to a shared journal, and the tests compare it with the full
 * expected list. A typical test builds objects, calls step to run whole frames, and empties the
 * journal between stages so that the next comparison covers just the new lines. Each journal is
 * declared before its world, since destruction runs in reverse order and the world still writes
 * while it is torn down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world/world.h"
#include "support/recorder.h"

namespace altar {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

// Builds a scene of three objects (a parent with a child, and a second root) through the
// scene manager, so creation is deferred until the whole scene exists.
class LifecycleTest : public ::testing::Test {
  protected:
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;

    // Registers the scene without loading it, so a test can first subscribe to events and then
    // choose between an immediate and a queued load.
    void SetUp() override {
        world.log().setConsole(false);
        // The builder returns true to accept the scene; a false result makes the load fail, as
        // RefusedSceneKeepsTheOldOne shows.
        world.scenes().addScene("Level", [this](World& w, Scene&) {
            auto& parent = w.createObject("Parent");
            Recorder& p = testing::record(parent, journal);
            (void)p;
            auto& child = w.createObject("Child", &parent.transform());
            testing::record(child, journal);
            auto& other = w.createObject("Other");
            testing::record(other, journal);
            return true;
        });
    }

    // Hands over the lines so far and leaves the journal empty. The swap keeps the journal object
    // itself in place, which matters because the recorders go on writing to it.
    Journal take() {
        Journal out;
        out.swap(journal);
        return out;
    }
};

TEST_F(LifecycleTest, AllCreationStepsRunBeforeAnyStartAndStartsBeforeUpdates) {
    ASSERT_TRUE(world.scenes().loadNow("Level"));
    EXPECT_EQ(take(), (Journal{"Parent:create", "Parent:enable", "Child:create", "Child:enable",
                               "Other:create", "Other:enable"}));
    // The phases run across all objects: three starts, then three updates, then three late
    // updates, not one object after another. The second step has no start lines, as a start
    // happens once.
    world.step(0.02f);
    EXPECT_EQ(take(),
              (Journal{"Parent:start", "Child:start", "Other:start", "Parent:update",
                       "Child:update", "Other:update", "Parent:late", "Child:late", "Other:late"}));
    world.step(0.02f);
    EXPECT_EQ(take(), (Journal{"Parent:update", "Child:update", "Other:update", "Parent:late",
                               "Child:late", "Other:late"}));
}

TEST_F(LifecycleTest, SceneLoadedArrivesAfterCreationAndBeforeStart) {
    // The handler has to be in place before the load, or it could miss the event.
    world.scenes().onSceneLoaded.add([this](SceneManager*, const SceneLoadedEventArgs& args) {
        journal.push_back("loaded:" + args.scene->name());
    });
    ASSERT_TRUE(world.scenes().loadNow("Level"));
    world.step(0.02f);
    const Journal j = take();
    // Three objects with a create and an enable line fill indexes 0 to 5, so the loaded line is at
    // 6 and the first start at 7. The size check guards those reads.
    ASSERT_GE(j.size(), 8u);
    EXPECT_EQ(j[6], "loaded:Level");
    EXPECT_EQ(j[7], "Parent:start");
}

TEST_F(LifecycleTest, LoadingAnotherSceneDestroysTheOldOneAtTheEndOfTheFrame) {
    ASSERT_TRUE(world.scenes().loadNow("Level"));
    world.step(0.02f);
    take();
    // Unlike loadNow, load only queues the change, so the old scene gets one more full frame.
    // Loading the same scene name still tears down the old objects and builds new ones.
    ASSERT_TRUE(world.scenes().load("Level"));
    world.step(0.02f);
    const Journal j = take();
    // The frame still updates the old scene, then it is torn down and the new one created.
    const Journal expected{"Parent:update", "Child:update",  "Other:update",   "Parent:late",
                           "Child:late",    "Other:late",    "Parent:disable", "Parent:destroy",
                           "Child:disable", "Child:destroy", "Other:disable",  "Other:destroy",
                           "Parent:create", "Parent:enable", "Child:create",   "Child:enable",
                           "Other:create",  "Other:enable"};
    EXPECT_EQ(j, expected);
}

TEST(Lifecycle, ParentCanSwitchAChildOffBeforeItIsCreated) {
    struct SwitchesChildOff : Component {
        // Creation goes from parent to child, so this runs before the child has its turn. Index 0
        // is the Service object, the holder's one child.
        void onCreate() override { object().child(0)->setActive(false); }
    };
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.scenes().addScene("S", [&](World& w, Scene&) {
        auto& holder = w.createObject("Holder");
        holder.addComponent<SwitchesChildOff>();
        auto& service = w.createObject("Service", &holder.transform());
        testing::record(service, journal);
        return true;
    });
    world.scenes().loadNow("S");
    world.step(0.02f);
    EXPECT_TRUE(journal.empty());  // never created, so it never registered anywhere
    // Activation runs the postponed creation steps inside the call, so they are in the journal
    // before another frame is stepped. Start and the updates wait for that frame.
    world.findObject("Holder/Service")->setActive(true);
    EXPECT_EQ(journal, (Journal{"Service:create", "Service:enable"}));
    world.step(0.02f);
    EXPECT_EQ(journal.back(), "Service:late");
}

TEST(Lifecycle, ComponentsAddedDuringAFrameStartAtTheNextFrame) {
    // The flag limits the component to one spawn; without it each update would add another object
    // and the second journal would hold more lines. The journal pointer must be set before the
    // first step, because onUpdate dereferences it.
    struct Spawner : Component {
        Journal* journal = nullptr;
        bool spawned = false;
        void onUpdate() override {
            if (!spawned) {
                spawned = true;
                auto& o = world().createObject("Spawned");
                testing::record(o, *journal);
            }
        }
    };
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.createObject("Spawner").addComponent<Spawner>().journal = &journal;
    world.step(0.02f);
    EXPECT_EQ(journal, (Journal{"Spawned:create", "Spawned:enable"}));
    journal.clear();
    world.step(0.02f);
    EXPECT_EQ(journal, (Journal{"Spawned:start", "Spawned:update", "Spawned:late"}));
}

TEST(Lifecycle, DisabledComponentsAreCreatedButNotStartedUntilEnabled) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    // The build bracket holds creation back so that the component can be disabled first. Without
    // it the recorder would be created while enabled and the journal would also show "A:enable".
    // createTree then runs the held steps.
    world.beginBuild();
    auto& o = world.createObject("A");
    Recorder& r = testing::record(o, journal);
    r.setEnabled(false);
    world.endBuild();
    world.createTree(o);
    EXPECT_EQ(journal, (Journal{"A:create"}));
    world.step(0.02f);
    EXPECT_EQ(journal, (Journal{"A:create"}));
    // Creation is not repeated here: enabling adds the enable line, and the start that was held
    // back comes before the first update.
    r.setEnabled(true);
    world.step(0.02f);
    EXPECT_EQ(journal, (Journal{"A:create", "A:enable", "A:start", "A:update", "A:late"}));
}

TEST(Lifecycle, InactiveObjectsAreNotCreatedUntilActivated) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.beginBuild();
    auto& o = world.createObject("Hidden");
    // An inactive object differs from a disabled component: it does not even get its create step
    // until it is activated. Switching it off must therefore happen inside the build bracket,
    // before creation could run.
    o.setActive(false);
    testing::record(o, journal);
    world.endBuild();
    world.createTree(o);
    world.step(0.02f);
    EXPECT_TRUE(journal.empty());
    o.setActive(true);
    EXPECT_EQ(journal, (Journal{"Hidden:create", "Hidden:enable"}));
    o.setActive(false);
    EXPECT_EQ(journal.back(), "Hidden:disable");
}

TEST(Lifecycle, ObjectDestroyedInItsCreationStepNeverStarts) {
    struct RemovesItself : Component {
        // The destroy call is queued for the end of the frame, yet it already stops the rest of
        // the creation. This component has to be added before the recorder so that its step comes
        // first.
        void onCreate() override { world().destroy(object()); }
    };
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.scenes().addScene("S", [&](World& w, Scene&) {
        auto& o = w.createObject("Second");
        o.addComponent<RemovesItself>();
        testing::record(o, journal);
        testing::record(w.createObject("Child", &o.transform()), journal);
        return true;
    });
    world.scenes().loadNow("S");
    world.step(0.02f);
    // Its own later components and its children are never created either.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world.findObject("Second"), nullptr);
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto& a = world.createObject("A");
    testing::record(a, journal);
    // Gets creation and start out of the way, so that after the clear the journal shows just the
    // frame in which the object is destroyed.
    world.step(0.02f);
    journal.clear();
    // The handle shows when the object really goes: still set after destroy, empty after the next
    // step.
    Handle<SceneObject> handle(a);
    world.destroy(a);
    world.destroy(a);  // twice is harmless
    EXPECT_TRUE(handle);
    world.step(0.02f);
    // It still takes part in the frame it was destroyed in.
    EXPECT_EQ(journal, (Journal{"A:update", "A:late", "A:disable", "A:destroy"}));
    EXPECT_FALSE(handle);
    world.step(0.02f);
    // The four lines are update, late, disable and destroy. A later frame adds none, so the
    // repeated destroy call did not send a second notification.
    EXPECT_EQ(journal.size(), 4u);
}

TEST(Lifecycle, DelayedDestroyCountsScaledTimeAndTimeScaleZeroHoldsIt) {
    struct Case {
        float timeScale;
        int frames;
        bool alive;
    };
    // A frame adds 0.02 s times the scale, so 0.5 s is reached around frame 25 at scale 1 and
    // frame 50 at scale 0.5. The rows avoid exactly those frames, where float rounding of the sum
    // could decide the result.
    const Case cases[] = {
        {1.0f, 24, true},   // 0.48 s of 0.5 s
        {1.0f, 26, false},  // 0.52 s
        {0.0f, 200, true},  // paused: never due
        {0.5f, 40, true},   // 0.4 s of game time
        {0.5f, 51, false},
    };
    for (const auto& c : cases) {
        World world;
        auto& a = world.createObject("A");
        Handle<SceneObject> handle(a);
        world.step(0.02f);
        world.setTimeScale(c.timeScale);
        // The delay starts here, after the first step, so that step does not count towards it.
        world.destroy(a, 0.5f);
        for (int i = 0; i < c.frames; ++i) {
            world.step(0.02f);
        }
        EXPECT_EQ(static_cast<bool>(handle), c.alive)
            << "scale " << c.timeScale << " frames " << c.frames;
    }
}

TEST(Lifecycle, AtTimeScaleZeroUpdatesStillRunWithZeroFrameTime) {
    struct Watch : Component {
        std::vector<float> dts;
        void onUpdate() override { dts.push_back(time().deltaTime); }
    };
    World world;
    auto& w = world.createObject("W").addComponent<Watch>();
    world.setTimeScale(0);
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_EQ(w.dts, (std::vector<float>{0.0f, 0.0f}));
    // Two steps of 0.02 s add up to 0.04 s of unscaled time, although both updates saw a frame
    // time of 0.
    EXPECT_FLOAT_EQ(static_cast<float>(world.time().unscaledTime), 0.04f);
}

TEST(Lifecycle, DestroyNowNotifiesAtOnceAndTheCallerFrameStaysValid) {
    struct SelfDestruct : Component {
        bool after = false;
        void onUpdate() override {
            world().destroyNow(object());
            after = isDestroyed();  // still readable: memory is kept until the frame ends
        }
    };
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto& o = world.createObject("O");
    auto& s = o.addComponent<SelfDestruct>();
    // The recorder sits behind SelfDestruct on the same object. It gets its start but no update,
    // since the object is destroyed before its turn; disable and destroy are sent from within
    // destroyNow.
    testing::record(o, journal);
    Handle<SelfDestruct> hs(s);
    world.step(0.02f);
    EXPECT_FALSE(hs);
    EXPECT_EQ(journal, (Journal{"O:create", "O:enable", "O:start", "O:disable", "O:destroy"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesChildrenAndReactivatingResumesThem) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto& p = world.createObject("P");
    auto& c = world.createObject("C", &p.transform());
    testing::record(c, journal);
    world.step(0.02f);
    journal.clear();
    p.setActive(false);
    // The child keeps its own switch on and is off only through its parent, which is why
    // reactivating the parent is enough to bring it back.
    EXPECT_FALSE(c.activeInHierarchy());
    EXPECT_TRUE(c.activeSelf());
    world.step(0.02f);
    p.setActive(true);
    world.step(0.02f);
    // The step taken while the parent was off adds nothing, and the return has an enable but no
    // second create or start.
    EXPECT_EQ(journal, (Journal{"C:disable", "C:enable", "C:update", "C:late"}));
}

TEST(Lifecycle, ObjectsKeptAcrossScenesSurviveLoads) {
    Journal journal;  // outlives the world, whose teardown still writes to it
    World world;
    world.scenes().addScene("A", [](World&, Scene&) { return true; });
    world.scenes().addScene("B", [](World& w, Scene&) {
        w.createObject("Local");
        return true;
    });
    world.scenes().loadNow("A");
    auto& keeper = world.createObject("Keeper");
    testing::record(keeper, journal);
    // This must come before the load, because the switch removes the objects of the old scene that
    // are not marked as kept.
    world.keepAcrossScenes(keeper);
    world.scenes().load("B");
    // The first step ends with the switch to B; the second runs a whole frame in the new scene.
    world.step(0.02f);
    world.step(0.02f);
    EXPECT_NE(world.findObject("Keeper"), nullptr);
    EXPECT_NE(world.findObject("Local"), nullptr);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Keeper:destroy"), 0);
}

TEST(Lifecycle, RefusedSceneKeepsTheOldOne) {
    World world;
    world.log().setConsole(false);
    world.scenes().addScene("Good", [](World& w, Scene&) {
        w.createObject("Marker");
        return true;
    });
    // This builder fails after it has already created an object, so the test covers the cleanup of
    // a half-built scene as well as the survival of the old one.
    world.scenes().addScene("Broken", [](World& w, Scene&) {
        w.createObject("Half");
        return false;
    });
    world.scenes().loadNow("Good");
    world.scenes().load("Broken");
    world.step(0.02f);
    EXPECT_EQ(world.activeScene().name(), "Good");
    EXPECT_NE(world.findObject("Marker"), nullptr);
    EXPECT_EQ(world.findObject("Half"), nullptr);
    EXPECT_TRUE(world.log().contains(LogLevel::Error, "Scene 'Broken' could not be loaded"));
}

TEST(Lifecycle, BackgroundLoadReportsProgressThenSwitches) {
    World world;
    world.scenes().addScene("A", [](World&, Scene&) { return true; });
    world.scenes().addScene("B", [](World&, Scene&) { return true; });
    world.scenes().loadNow("A");
    // With four background frames a step adds 1/4 to the progress: 0.25, 0.5, 0.75, then 1, at
    // which point the operation is done and B is the active scene.
    world.scenes().setBackgroundFrames(4);
    auto op = world.scenes().loadInBackground("B");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    while (!op->isDone()) {
        world.step(0.02f);
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(world.activeScene().name(), "B");
}

}  // namespace
}  // namespace altar
