/*
 * Holds the arena still until the player continues. Starting shows the panel and sets the time
 * scale to 0; the button's listener hides it and sets the scale to 1. Show and Hide switch only
 * the object, so callers that use them directly must handle time themselves.
 */
#include "arena/ui/ui_controls.h"

#include "platform/core/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/world.h"

namespace altar {

Handle<UI_Controls> UI_Controls::Instance;

void UI_Controls::onCreate() {
    Instance = this;
    if (auto* rect = getComponent<RectTransform>()) {
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->anchoredPosition = {};
        rect->sizeDelta = {};
    }
    if (SceneObject* o = object().find("continueBtn")) {
        if (auto* button = o->getComponent<Button>()) {
            button->addListener(*this, [this] {
                Hide();
                // Hiding alone would leave the time scale at the 0 set in onStart.
                world().setTimeScale(1);
            });
        }
    } else {
        log().error("UI_Controls '" + object().path() + "': no continueBtn");
    }
}

void UI_Controls::onStart() {
    Show();
    world().setTimeScale(0);
}

void UI_Controls::Show() {
    object().setActive(true);
}

void UI_Controls::Hide() {
    object().setActive(false);
}

}  // namespace altar
