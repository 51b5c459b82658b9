/*
 * Shows or hides two scene objects to match the level controller's state, read anew on each call;
 * with no controller, both are hidden.
 */
#include "level/level_guide.h"

#include "level/grab_game_screen.h"

namespace altar {

namespace {
void show(const Handle<SceneObject>& target, bool shown) {
    if (SceneObject* o = target.get(); o != nullptr && o->activeSelf() != shown) {
        o->setActive(shown);
    }
}
}  // namespace

void LevelGuide::follow() {
    const GrabGameScreen* level = GrabGameScreen::Instance.get();
    show(startHint, level != nullptr && level->state == GrabGameScreen::State::WaitingToStart);
    show(pauseOverlay, level != nullptr && level->isGamePaused);
}

}  // namespace altar
