#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/input/key.h"
#include "platform/ui/button.h"

namespace altar {

// Turns raw input into the level's named actions: a mouse button press is the interact
// action, a key or an on-screen control the pause action. The end action is declared with
// its key and control so scenes can author them, but nothing raises it.
class PlayerInput : public Component {
  public:
    static Handle<PlayerInput> Instance;  // a later instance replaces an earlier one

    Event<EmptyEventArgs, PlayerInput> OnInteractAction;
    std::int32_t mouseKey = 0;  // 0 left, 1 right, 2 middle
    Event<EmptyEventArgs, PlayerInput> OnPauseAction;
    Key pauseKey = Key::None;
    Handle<Button> pauseButton;
    Event<EmptyEventArgs, PlayerInput> OnEndAction;
    Key endKey = Key::None;
    Handle<Button> endButton;

    template <class F>
    static void describe(F& f) {
        f.field("mouseKey", &PlayerInput::mouseKey);
        f.field("pauseKey", &PlayerInput::pauseKey);
        f.field("pauseButton", &PlayerInput::pauseButton);
        f.field("endKey", &PlayerInput::endKey);
        f.field("endButton", &PlayerInput::endButton);
        f.action("MouseAction", &PlayerInput::MouseAction);
        f.action("PauseAction", &PlayerInput::PauseAction);
    }

    void MouseAction();
    void PauseAction();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    bool reportedNoInput_ = false;
};

}  // namespace altar
