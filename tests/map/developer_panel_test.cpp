#include "map/developer_panel.h"

#include <gtest/gtest.h>

#include "support/game_world.h"

namespace altar {
namespace {

// The developer controls start off the player's screen; the toggle key shows them and hides
// them again, once per press however long it is held.
TEST(DeveloperPanel, StartsHiddenAndTheKeyShowsAndHidesIt) {
    testing::GameWorld g;
    SceneObject& dev = g.world.createObject("Dev");
    SceneObject& toggler = g.world.createObject("Developer");
    toggler.addComponent<DeveloperPanel>().panel = &dev;
    g.run(1);
    EXPECT_FALSE(dev.activeSelf());

    g.script.keyDown(Key::F1);
    g.run(3);  // held for three frames: one toggle
    EXPECT_TRUE(dev.activeSelf());
    g.script.keyUp(Key::F1);
    g.run(1);
    g.script.press(Key::F1);
    g.run(2);
    EXPECT_FALSE(dev.activeSelf());
    g.script.press(Key::F2);
    g.run(2);
    EXPECT_FALSE(dev.activeSelf());
}

TEST(DeveloperPanel, WithoutAPanelItSaysSo) {
    testing::GameWorld g;
    g.world.createObject("Developer").addComponent<DeveloperPanel>();
    g.run(2);
    EXPECT_TRUE(
        g.world.log().contains(LogLevel::Error, "DeveloperPanel on 'Developer': panel is not set"));
}

}  // namespace
}  // namespace altar
