#include "appflow/loader.h"

#include <gtest/gtest.h>

#include <vector>

#include "appflow/loader_callback.h"
#include "appflow/loading_progress_bar.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/world/world.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar::testing {
namespace {

// A menu, the loading scene with its callback and bar, and the game scene to load.
struct LoaderWorld {
    GameWorld g;
    World& world = g.world;
    LoaderWorld() {
        auto marker = [](const char* name) {
            return [name](World& w, Scene&) {
                w.createObject(name);
                return true;
            };
        };
        world.scenes().addScene("MainMenu", marker("Menu"));
        world.scenes().addScene("Loading", [](World& w, Scene&) {
            SceneObject& bar = w.createObject("Bar");
            bar.addComponent<Image>().fillAmount = 0;
            bar.addComponent<LoadingProgressBar>();
            w.createObject("Callback").addComponent<LoaderCallback>();
            return true;
        });
        world.scenes().addScene("GameScene", marker("Game"));
        world.scenes().setBackgroundFrames(5);
        world.scenes().loadNow("MainMenu");
    }
    std::string scene() const { return world.activeScene().name(); }
    float bar() const {
        SceneObject& o = testing::require(world.findObject("Bar"), "the object Bar");
        return testing::require(o.getComponent<Image>(), "the image of Bar").fillAmount;
    }
};

TEST(Loader, ProgressIsOneBeforeAnyBackgroundLoadAndACallbackWithoutActionDoesNothing) {
    LoaderWorld l;
    EXPECT_EQ(Loader::GetLoadingProgress(l.world), 1.0f);
    Loader::LoaderCallback(l.world);
    l.g.run(2);
    EXPECT_EQ(l.scene(), "MainMenu");
    EXPECT_EQ(Loader::sceneName(Loader::Scene::GameScene), "GameScene");
    EXPECT_EQ(Loader::sceneName(Loader::Scene::MainMenu), "MainMenu");
}

TEST(Loader, LoadGoesThroughTheLoadingSceneWhoseBarFollowsTheBackgroundLoad) {
    LoaderWorld l;
    Loader::Load(l.world, Loader::Scene::GameScene);
    l.g.run(1);
    ASSERT_EQ(l.scene(), "Loading");
    std::vector<float> fills;
    for (int i = 0; i < 30 && l.scene() == "Loading"; ++i) {
        l.g.run(1);
        if (l.scene() == "Loading") {
            fills.push_back(l.bar());
            EXPECT_NE(l.world.findObject("Loading Game Object"), nullptr);
        }
    }
    EXPECT_EQ(l.scene(), "GameScene");
    EXPECT_NE(l.world.findObject("Game"), nullptr);
    // Until the runner has started the background load there is none, so the bar reads full;
    // then it shows the load in progress, never going back.
    ASSERT_GE(fills.size(), 4u);
    EXPECT_EQ(fills.front(), 1.0f);
    while (!fills.empty() && fills.front() == 1.0f) {
        fills.erase(fills.begin());
    }
    bool partway = false;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        partway = partway || (fills[i] > 0 && fills[i] < 1);
        if (i > 0) {
            EXPECT_GE(fills[i], fills[i - 1]);
        }
    }
    EXPECT_TRUE(partway);
}

TEST(Loader, TheStoredActionRunsOnlyOnce) {
    LoaderWorld l;
    Loader::Load(l.world, Loader::Scene::GameScene);
    l.g.run(1);
    // A second callback in the loading scene (a second LoaderCallback, or a stray call) finds
    // the action already used and starts nothing more.
    Loader::LoaderCallback(l.world);
    l.g.run(1);
    int runners = 0;
    for (const auto& o : l.world.activeScene().roots()) {
        runners += o->name() == "Loading Game Object";
    }
    EXPECT_EQ(runners, 1);
}

}  // namespace
}  // namespace altar::testing
