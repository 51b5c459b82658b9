#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/input/key.h"

namespace altar {

// Keeps the developer controls (a star point, coins, the next day) off the player's screen:
// the panel starts hidden and the toggle key shows and hides it.
class DeveloperPanel : public Component {
  public:
    Handle<SceneObject> panel;
    Key toggleKey = Key::F1;

    template <class F>
    static void describe(F& f) {
        f.field("panel", &DeveloperPanel::panel);
        f.field("toggleKey", &DeveloperPanel::toggleKey);
    }

    void onStart() override;
    void onUpdate() override;
};

}  // namespace altar
