#pragma once

#include "level/popup.h"
#include "level/sprite_swapper.h"
#include "platform/ui/button.h"

namespace altar {

// The level's pause popup ("Pop" names a popup), its pause menu: continue, restart, quit to the
// map, music and sound on or off. It does not pause the game itself; pausing is the controller's.
class LevelPausePop : public Popup {
  public:
    static constexpr const char* kMapScene = "LevelScreen";
    static constexpr const char* kConfirmationPopup = "Popups/ConfirmationPopup";

    Handle<Button> musicButton;  // each carries a SpriteSwapper
    Handle<Button> soundButton;

    template <class F>
    static void describe(F& f) {
        Popup::describe(f);
        f.field("musicButton", &LevelPausePop::musicButton);
        f.field("soundButton", &LevelPausePop::soundButton);
        f.action("OnContinueButtonPressed", &LevelPausePop::OnContinueButtonPressed);
        f.action("OnRestartButtonPressed", &LevelPausePop::OnRestartButtonPressed);
        f.action("OnQuitButtonPressed", &LevelPausePop::OnQuitButtonPressed);
        f.action("OnMusicButtonPressed", &LevelPausePop::OnMusicButtonPressed);
        f.action("OnSoundButtonPressed", &LevelPausePop::OnSoundButtonPressed);
    }

    // Shows the stored switches: a button whose key holds 0 shows its other sprite.
    void onStart() override;

    void OnContinueButtonPressed() { Close(); }
    // With an opening screen, asks it to confirm first; a popup opened by the level
    // controller has none, so the level restarts through the running controller.
    void OnRestartButtonPressed();
    void OnQuitButtonPressed();
    void OnMusicButtonPressed();
    void OnSoundButtonPressed();

  private:
    void swap(const Handle<Button>& button, const char* name);
    // Flips the stored key and returns the new state (true = on).
    bool flip(const char* key);
};

}  // namespace altar
