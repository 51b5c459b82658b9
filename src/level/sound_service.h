#pragma once

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// The popup kit's sound switch: plays music and sound effects as the preference keys
// "music_enabled" and "sound_enabled" say (1 on, 0 off), creating both with 1 when absent.
// Music off mutes the music source and silences the mixer's music volume; sound off silences
// the mixer's effects volume. The pause popup flips the keys and calls the four switches.
class SoundService : public Component {
  public:
    static constexpr const char* kMusicKey = "music_enabled";
    static constexpr const char* kSoundKey = "sound_enabled";

    static Handle<SoundService> Instance;  // the last one created

    Handle<AudioSource> music;          // the looping music, optional
    const AudioMixer* mixer = nullptr;  // optional
    std::string musicVolumeParameter = "MusicVolume";
    std::string soundVolumeParameter = "SoundVolume";
    bool musicEnabled = true;
    bool soundEnabled = true;

    template <class F>
    static void describe(F& f) {
        f.field("music", &SoundService::music);
        f.field("mixer", &SoundService::mixer);
        f.field("musicVolumeParameter", &SoundService::musicVolumeParameter);
        f.field("soundVolumeParameter", &SoundService::soundVolumeParameter);
        f.field("musicEnabled", &SoundService::musicEnabled);
        f.field("soundEnabled", &SoundService::soundEnabled);
        f.action("EnableMusic", &SoundService::EnableMusic);
        f.action("DisableMusic", &SoundService::DisableMusic);
        f.action("EnableSound", &SoundService::EnableSound);
        f.action("DisableSound", &SoundService::DisableSound);
    }

    void onCreate() override;
    void onStart() override;

    void EnableMusic() { setMusic(true); }
    void DisableMusic() { setMusic(false); }
    void EnableSound() { setSound(true); }
    void DisableSound() { setSound(false); }

    // The stored switch, 1 (on) when the key is absent or there is no preference store.
    static bool IsEnabled(const Component& asker, const char* key);

  private:
    void setMusic(bool on);
    void setSound(bool on);
    void setVolume(const std::string& parameter, bool on);
};

}  // namespace altar
