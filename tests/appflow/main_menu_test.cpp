/*
 * Builds a world of three small scenes and checks what the main menu's two buttons do. The
 * callback for the menu scene creates the buttons and keeps a pointer to the menu component, and
 * tests press a button by calling its ClickFunc directly, without touch input. The browser service
 * runs in LogOnly mode, so an opened address is read back from its opened() list and from the
 * world's log.
 */
#include "appflow/main_menu.h"

#include <gtest/gtest.h>

#include "platform/touch/clickable_area.h"
#include "platform/web/web_browser.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

struct MenuWorld {
    // Must stay ahead of world and browser: members are initialised in declaration order, and both
    // of those are built from it.
    GameWorld g;
    World& world = g.world;
    WebBrowser& browser = world.addService<WebBrowser>(world.log(), WebBrowser::Mode::LogOnly);
    MainMenu* menu = nullptr;

    MenuWorld() {
        world.scenes().addScene("MainMenu", [this](World& w, Scene&) {
            SceneObject& root = w.createObject("Menu");
            for (const char* name : {"playBtn", "websiteBtn"}) {
                w.createObject(name, &root.transform()).addComponent<ClickableArea>();
            }
            menu = &root.addComponent<MainMenu>();
            return true;
        });
        world.scenes().addScene("Loading", [](World&, Scene&) { return true; });
        world.scenes().addScene("GameScene", [](World&, Scene&) { return true; });
        EXPECT_TRUE(world.scenes().loadNow("MainMenu"));
    }
    ClickableArea& button(const char* name) {
        return *world.findObject(std::string("Menu/") + name)->getComponent<ClickableArea>();
    }
};

TEST(MainMenu, PlayGoesThroughTheLoadingSceneAndTheWebsiteOpensInTheBrowser) {
    MenuWorld m;
    m.menu->websiteUrl = "https://example.org/a?b=1&c=$(rm -rf x)";
    m.button("websiteBtn").ClickFunc();
    ASSERT_EQ(m.browser.opened().size(), 1u);
    EXPECT_EQ(m.browser.opened()[0], m.menu->websiteUrl);  // one untouched address, no shell
    EXPECT_TRUE(m.world.log().contains("Browser: open " + m.menu->websiteUrl));

    m.button("playBtn").ClickFunc();
    m.g.run(2);
    EXPECT_EQ(m.world.activeScene().name(), "Loading");
}

TEST(MainMenu, TheBrowserRefusesWhatIsNotAWebAddress) {
    MenuWorld m;
    m.menu->websiteUrl = "file:///etc/passwd";
    m.button("websiteBtn").ClickFunc();
    EXPECT_TRUE(m.browser.opened().empty());
}

}  // namespace
}  // namespace altar::testing
