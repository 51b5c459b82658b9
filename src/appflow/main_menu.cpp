/*
 * Connects two child buttons to their actions when the menu is created. A missing button is logged
 * and skipped, so the other one still works.
 */
#include "appflow/main_menu.h"

#include "appflow/loader.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/touch/clickable_area.h"
#include "platform/web/web_browser.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Returns null both for a missing child and for a child without a ClickableArea, with one error
// for either case.
ClickableArea* area(const Component& menu, const char* name) {
    SceneObject* child = menu.object().find(name);
    ClickableArea* a = child != nullptr ? child->getComponent<ClickableArea>() : nullptr;
    if (a == nullptr) {
        menu.log().error(std::string("MainMenu: no clickable child '") + name + "'");
    }
    return a;
}

}  // namespace

void MainMenu::onCreate() {
    if (ClickableArea* play = area(*this, "playBtn")) {
        play->ClickFunc = [this] { Loader::Load(world(), Loader::Scene::GameScene); };
    }
    if (ClickableArea* website = area(*this, "websiteBtn")) {
        website->ClickFunc = [this] {
            // Browser and address are read at click time, so a later change to websiteUrl takes
            // effect.
            if (WebBrowser* browser = world().service<WebBrowser>()) {
                browser->open(websiteUrl);
            } else {
                log().error("MainMenu: no browser to open " + websiteUrl);
            }
        };
    }
}

}  // namespace altar
