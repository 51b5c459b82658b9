// The popup base and the level's intro popup.
#include <gtest/gtest.h>

#include "level/popup_world.h"

namespace altar {
namespace {

using testing::CallTally;
using testing::PopupWorld;
using testing::RecordingScreen;

// Filled in while the level scene is being built, so both pointers are null until load() has run.
struct CallTallies {
    CallTally* open = nullptr;
    CallTally* close = nullptr;
};

// A plain popup whose open and close lists each call a tally of the scene.
Template& talliedPopup(PopupWorld& w, bool animated) {
    // The open and close lists are left empty here. The test fills them on the copy, since their
    // targets live in the loaded scene and not on the shelf.
    return w.shelf.make("Popups/Plain", true, [animated](SceneObject& root) {
        root.addComponent<Popup>();
        if (animated) {
            PopupWorld::addCloseAnimation(root);
        }
    });
}

TEST(Popup, RunsItsOpenCallsAtStartAndItsCloseCallsOnceWhenClosed) {
    PopupWorld w;
    CallTallies t;
    w.extra = [&](World& world) {
        t.open = &world.createObject("Opened").addComponent<CallTally>();
        t.close = &world.createObject("Closed").addComponent<CallTally>();
        world.createObject("Screen").addComponent<RecordingScreen>();
    };
    w.load();
    Template& plain = talliedPopup(w, false);
    Popup& popup = w.open<Popup>(plain);
    // An entry names its target object, the component type and the action. "Hit" resolves because
    // CallTally describes it and PopupWorld registers the type. The entries must be added before
    // the first frame, as that is when the open list runs.
    popup.OnOpen.push_back({w.find("Opened"), "CallTally", "Hit", nullptr});
    popup.OnClose.push_back({w.find("Closed"), "CallTally", "Hit", nullptr});
    auto* screen = w.find("Screen")->getComponent<RecordingScreen>();
    popup.ParentScreen = screen;
    EXPECT_EQ(t.open->calls, 0);  // not on creation
    w.g.run(1);
    EXPECT_EQ(t.open->calls, 1);

    // A handle can still be asked whether the object is alive after its removal, which a plain
    // reference can't.
    Handle<SceneObject> shown = popup.object();
    popup.Close();
    popup.Close();  // a second press while it goes
    // The second Close() adds neither a call nor a message to the screen.
    EXPECT_EQ(t.close->calls, 1);
    EXPECT_EQ(screen->closed, std::vector<std::string>{"Plain"});
    w.g.run(1);
    EXPECT_FALSE(shown.alive());  // no animator: removed at the end of the frame
}

TEST(Popup, WithAnAnimatorPlaysCloseAndGoesHalfASecondLaterAlsoWhilePaused) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        PopupWorld w;
        w.load();
        Popup& popup = w.open<Popup>(talliedPopup(w, true));
        Handle<SceneObject> shown = popup.object();
        w.g.run(1);
        // At time scale 0 the popup must still go, so the half second is measured in real time;
        // otherwise a popup closed during a pause would stay on screen.
        w.g.world.setTimeScale(timeScale);
        popup.Close();
        EXPECT_EQ(popup.animator->currentState(), "Close");
        w.g.runSeconds(0.4f);
        EXPECT_TRUE(shown.alive());
        // 0.4 + 0.14 = 0.54 s, just past the 0.5 s that the "Close" clip lasts.
        w.g.runSeconds(0.14f);
        EXPECT_FALSE(shown.alive());
        w.g.world.setTimeScale(1);
    }
}

TEST(LevelIntroPop, ShowsOneIconPerGoalEntryInOrderAndKeepsTheTemplateHidden) {
    PopupWorld w;
    w.load();
    ItemObjectSO apple, pear;
    apple.setResourcePath("ItemSO/Apple");
    apple.icon = &w.appleIcon;
    pear.setResourcePath("ItemSO/Pear");
    pear.icon = &w.pearIcon;
    CraftingRecipeSO goal;
    // The repeated apple checks that equal entries aren't merged, and the null that an empty entry
    // is tolerated.
    goal.inputKitchenSOList = {&apple, &apple, nullptr, &pear};

    auto& popup = w.open<LevelIntroPop>(w.intro());
    popup.SetGoals(&goal);

    SceneObject& top = *popup.goalParent.get();
    EXPECT_EQ(top.name(), "PopupTop");
    // The template plus four copies. The null entry gets a copy too, but a hidden one, so goal i
    // stays at child i + 1.
    ASSERT_EQ(top.childCount(), 5);
    EXPECT_FALSE(top.child(0)->activeSelf());  // the GoalItem template itself
    const Sprite* expected[] = {&w.appleIcon, &w.appleIcon, nullptr, &w.pearIcon};
    const bool shown[] = {true, true, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        SceneObject& icon = *top.child(i + 1);
        EXPECT_EQ(icon.name(), "GoalItem");
        EXPECT_EQ(icon.activeSelf(), shown[i]);
        if (shown[i]) {
            EXPECT_EQ(icon.getComponent<Image>()->sprite, expected[i]);
        }
    }
    EXPECT_TRUE(w.g.world.log().contains("ItemSO/Apple"));
    EXPECT_TRUE(w.g.world.log().contains("ItemSO/Pear"));
}

TEST(LevelIntroPop, ClosesItselfAfterOneAndAHalfSecondsOfGameTime) {
    PopupWorld w;
    w.load();
    Handle<SceneObject> shown = w.open<LevelIntroPop>(w.intro()).object();
    // The wait begins at start, so this frame comes before the timed part. 1.44 s is then short of
    // the 1.5 s wait, and 1.44 + 0.08 = 1.52 s is past it.
    w.g.run(1);  // started
    w.g.runSeconds(1.44f);
    EXPECT_TRUE(shown.alive());
    w.g.runSeconds(0.08f);
    EXPECT_FALSE(shown.alive());

    // Paused, the wait stands still; with an animator the popup goes half a second later.
    Handle<SceneObject> animated = w.open<LevelIntroPop>(w.intro(true)).object();
    w.g.run(1);
    w.g.world.setTimeScale(0);
    w.g.runSeconds(3);
    EXPECT_TRUE(animated.alive());
    // "Idle" after three paused seconds shows that closing hasn't even begun. This wait follows
    // game time, unlike the closing animation that comes after it.
    EXPECT_EQ(animated->getComponent<Animator>()->currentState(), "Idle");
    w.g.world.setTimeScale(1);
    w.g.runSeconds(1.52f);
    // At 1.52 s the wait is over and "Close" is playing, so the object still exists; another 0.52
    // s outlasts the clip.
    ASSERT_TRUE(animated.alive());
    EXPECT_EQ(animated->getComponent<Animator>()->currentState(), "Close");
    w.g.runSeconds(0.52f);
    EXPECT_FALSE(animated.alive());
}

TEST(LevelIntroPop, ThePlayControlRemovesItAtOnceEvenWithAnAnimator) {
    PopupWorld w;
    w.load();
    auto& popup = w.open<LevelIntroPop>(w.intro(true));
    Handle<SceneObject> shown = popup.object();
    w.g.run(1);
    popup.OnPlayButtonPressed();
    // One frame is enough, where Close() with the same animator would keep the popup for half a
    // second.
    w.g.run(1);
    EXPECT_FALSE(shown.alive());
}

TEST(LevelIntroPop, WithoutItsIconRowItReportsAndShowsNothing) {
    PopupWorld w;
    w.load();
    Template& bare =
        w.shelf.make("Popups/Bare", true, [](SceneObject& o) { o.addComponent<LevelIntroPop>(); });
    auto& popup = w.open<LevelIntroPop>(bare);
    CraftingRecipeSO goal;
    // The list holds one entry, so having no children comes from the missing row and not from an
    // empty goal.
    goal.inputKitchenSOList = {nullptr};
    popup.SetGoals(&goal);
    EXPECT_EQ(popup.object().childCount(), 0);
    EXPECT_TRUE(w.g.world.log().contains(
        LogLevel::Error,
        "LevelIntroPop on 'Canvas/Bare' needs a child PopupTop holding a GoalItem; no goals "
        "can be shown"));
}

}  // namespace
}  // namespace altar
