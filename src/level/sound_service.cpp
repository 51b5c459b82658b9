/*
 * Applies the stored music and sound switches to the music source and the mixer. onCreate fills in
 * absent keys and reads both, onStart applies them, and later switch calls go through setMusic and
 * setSound, which change the live state but leave the stored keys alone.
 */
#include "level/sound_service.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {

Handle<SoundService> SoundService::Instance;

bool SoundService::IsEnabled(const Component& asker, const char* key) {
    const PreferenceStore* prefs = asker.world().service<PreferenceStore>();
    // Any value other than 0 counts as on.
    return prefs == nullptr || prefs->getInt(key, 1) != 0;
}

void SoundService::onCreate() {
    Instance = this;
    if (PreferenceStore* prefs = world().service<PreferenceStore>()) {
        for (const char* key : {kMusicKey, kSoundKey}) {
            // Only absent keys are written, so a choice the player has stored survives.
            if (!prefs->hasKey(key)) {
                prefs->setInt(key, 1);
            }
        }
    } else {
        log().warning("SoundService on '" + object().path() +
                      "': no preference store; music and sound stay on");
    }
    musicEnabled = IsEnabled(*this, kMusicKey);
    soundEnabled = IsEnabled(*this, kSoundKey);
}

// The music source may start in its own creation step, after this one: apply once all of
// the scene has been created.
void SoundService::onStart() {
    setMusic(musicEnabled);
    setSound(soundEnabled);
}

void SoundService::setMusic(bool on) {
    musicEnabled = on;
    // The mute works even without a mixer, whereas setVolume then does nothing.
    if (AudioSource* source = music.get()) {
        source->mute = !on;
    }
    setVolume(musicVolumeParameter, on);
}

void SoundService::setSound(bool on) {
    soundEnabled = on;
    setVolume(soundVolumeParameter, on);
}

void SoundService::setVolume(const std::string& parameter, bool on) {
    if (mixer == nullptr || parameter.empty()) {
        return;
    }
    if (AudioSystem* audio = world().service<AudioSystem>()) {
        // 0 dB leaves the level unchanged, so on means the mixer's normal volume.
        audio->mixer(*mixer).setFloat(parameter, on ? 0.0f : MixerState::kSilentDb);
    }
}

}  // namespace altar
