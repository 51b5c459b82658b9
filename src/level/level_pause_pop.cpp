/*
 * Runs the pause menu's controls. Music and sound are kept as 0 or 1 in the preference store; a
 * press flips the stored value first and then tells the running SoundService, so the choice is
 * kept even when no service is there. Restart goes through the parent screen's confirmation if
 * there is one, otherwise straight to the level controller.
 */
#include "level/level_pause_pop.h"

#include "level/grab_game_screen.h"
#include "level/sound_service.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {

void LevelPausePop::onStart() {
    Popup::onStart();
    if (!SoundService::IsEnabled(*this, SoundService::kMusicKey)) {
        swap(musicButton, "musicButton");
    }
    if (!SoundService::IsEnabled(*this, SoundService::kSoundKey)) {
        swap(soundButton, "soundButton");
    }
}

// The name serves only the error message, to tell which of the two buttons is set up wrongly.
void LevelPausePop::swap(const Handle<Button>& button, const char* name) {
    Button* b = button.get();
    SpriteSwapper* swapper = b != nullptr ? b->getComponent<SpriteSwapper>() : nullptr;
    if (swapper == nullptr) {
        log().error("LevelPausePop on '" + object().path() + "': " + name +
                    " has no SpriteSwapper to show the switch");
        return;
    }
    swapper->SwapSprite();
}

void LevelPausePop::OnRestartButtonPressed() {
    if (PopupScreen* screen = ParentScreen.get()) {
        // The callback runs later, when this popup may already be gone, so it holds a handle and
        // checks it instead of capturing this.
        Handle<LevelPausePop> self(this);
        screen->OpenConfirmationPopup(kConfirmationPopup, "Do you really want to restart the game?",
                                      "(You will lose a life)", [self] {
                                          if (LevelPausePop* popup = self.get()) {
                                              popup->Close();
                                          }
                                      });
        return;
    }
    GrabGameScreen* controller = GrabGameScreen::Instance.get();
    if (controller == nullptr) {
        log().error("LevelPausePop on '" + object().path() + "': no level controller to restart");
        return;
    }
    controller->RestartLevel();
}

void LevelPausePop::OnQuitButtonPressed() {
    world().scenes().load(kMapScene);
}

// A key that was never stored reads as 1, meaning on. A stored 1 is written back as 0 and returns
// false; a stored 0 becomes 1 and returns true. Without a store nothing is flipped and the answer
// is on.
bool LevelPausePop::flip(const char* key) {
    PreferenceStore* prefs = world().service<PreferenceStore>();
    if (prefs == nullptr) {
        log().error("LevelPausePop: no preference store; the switch is not kept");
        return true;
    }
    const std::int32_t a = prefs->getInt(key, 1);
    prefs->setInt(key, 1 - a);
    return a == 0;
}

void LevelPausePop::OnMusicButtonPressed() {
    const bool on = flip(SoundService::kMusicKey);
    if (SoundService* sound = SoundService::Instance.get()) {
        on ? sound->EnableMusic() : sound->DisableMusic();
    } else {
        log().warning("LevelPausePop: no SoundService; music is switched in the settings only");
    }
}

void LevelPausePop::OnSoundButtonPressed() {
    const bool on = flip(SoundService::kSoundKey);
    if (SoundService* sound = SoundService::Instance.get()) {
        on ? sound->EnableSound() : sound->DisableSound();
    } else {
        log().warning("LevelPausePop: no SoundService; sound is switched in the settings only");
    }
}

}  // namespace altar
