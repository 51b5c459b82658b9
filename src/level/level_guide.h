#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// What the level's screen says about the state of play: how to start while the level waits
// for the player, and a pause overlay while the game is paused (from the pause key or the
// pause control alike). Both follow the running level controller every frame, so they are
// right whichever way the state changed.
class LevelGuide : public Component {
  public:
    Handle<SceneObject> startHint;     // shown while the level waits to start
    Handle<SceneObject> pauseOverlay;  // shown while the game is paused

    template <class F>
    static void describe(F& f) {
        f.field("startHint", &LevelGuide::startHint);
        f.field("pauseOverlay", &LevelGuide::pauseOverlay);
    }

    void onStart() override { follow(); }
    void onUpdate() override { follow(); }

  private:
    void follow();
};

}  // namespace altar
