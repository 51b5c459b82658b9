#include "level/player_input.h"

#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

Handle<PlayerInput> PlayerInput::Instance;

void PlayerInput::MouseAction() {
    OnInteractAction.raise(this);
}

void PlayerInput::PauseAction() {
    OnPauseAction.raise(this);
}

void PlayerInput::onCreate() {
    Instance = this;
}

void PlayerInput::onStart() {
    if (Button* button = pauseButton.get()) {
        // Owned by this component, so a button that outlives the level never calls back.
        button->addListener(*this, [this] { PauseAction(); });
    }
}

void PlayerInput::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        if (!reportedNoInput_) {
            reportedNoInput_ = true;
            log().error("PlayerInput on " + object().path() +
                        ": no Input service; the interact and pause actions stay silent");
        }
        return;
    }
    // Interact first: a frame with both actions starts the countdown before it pauses.
    if (input->mouseWentDown(mouseKey)) {
        MouseAction();
    }
    if (input->keyWentDown(pauseKey)) {
        PauseAction();
    }
}

}  // namespace altar
