#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace altar {

class AudioClip;
class AudioMixer;

// Plays one clip at a time. The play head runs on unscaled time times the pitch, so a paused
// game does not cut sounds short; a clip that does not loop stops at its end. Sources on
// disabled or inactive objects are stopped. The audio system hears what is playing here and
// mixes it when a device is open; with none, this state is all there is.
class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    const AudioMixer* mixer = nullptr;  // the mixer whose group sets this source's level
    std::string outputGroup;            // a group of that mixer, such as "Music"

    template <class F>
    static void describe(F& f) {
        f.field("clip", &AudioSource::clip);
        f.field("volume", &AudioSource::volume);
        f.field("pitch", &AudioSource::pitch);
        f.field("loop", &AudioSource::loop);
        f.field("playOnAwake", &AudioSource::playOnAwake);
        f.field("mute", &AudioSource::mute);
        f.field("mixer", &AudioSource::mixer);
        f.field("outputGroup", &AudioSource::outputGroup);
        f.action("Play", &AudioSource::play);
        f.action("Stop", &AudioSource::stop);
    }

    // Plays the clip from its start, restarting it when it was already playing. Without a
    // clip nothing plays.
    void play();
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip.
    float playbackTime() const { return time_; }
    // Counts every start, so the mixer can tell a restart from a continuation.
    std::uint64_t playCount() const { return playCount_; }
    // Length of the current clip in seconds (the file's when it could be read).
    float clipLength() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::uint64_t playCount_ = 0;
};

}  // namespace altar
