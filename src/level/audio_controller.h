#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class MixerState;

// The music and note sounds of object placing: a forward and a reversed music track of which
// one is audible at a time (through the mixer's "ForwardMusicVolume" and
// "ReversedMusicVolume"), a source for short note clips, a low-pass snapshot faded in while
// the placed objects are frozen, and a half-speed mode. It starts at full speed, forwards.
class AudioController : public Component {
  public:
    static constexpr float kSilentDb = -80;

    float transitionTime = 0.05f;  // seconds of a snapshot transition
    Handle<AudioSource> backgroundMusicSource;
    Handle<AudioSource> reverseMusicSource;
    Handle<AudioSource> noteClipSource;
    const AudioMixer* mainMixer = nullptr;
    const AudioMixerSnapshot* defaultAudioMix = nullptr;
    const AudioMixerSnapshot* lowPassSnapshot = nullptr;
    std::vector<const AudioClip*> forwardNoteClips;  // placing an object
    std::vector<const AudioClip*> reverseNoteClips;  // removing one

    template <class F>
    static void describe(F& f) {
        f.field("transitionTime", &AudioController::transitionTime);
        f.field("backgroundMusicSource", &AudioController::backgroundMusicSource);
        f.field("reverseMusicSource", &AudioController::reverseMusicSource);
        f.field("noteClipSource", &AudioController::noteClipSource);
        f.field("mainMixer", &AudioController::mainMixer);
        f.field("defaultAudioMix", &AudioController::defaultAudioMix);
        f.field("lowPassSnapshot", &AudioController::lowPassSnapshot);
        f.field("forwardNoteClips", &AudioController::forwardNoteClips);
        f.field("reverseNoteClips", &AudioController::reverseNoteClips);
        f.action("LowpassAudio", &AudioController::LowpassAudio);
        f.action("RemoveLowpassEffect", &AudioController::RemoveLowpassEffect);
        f.action("FullSpeedAudio", &AudioController::FullSpeedAudio);
        f.action("HalfPitchAudio", &AudioController::HalfPitchAudio);
        f.action("AudioForward", &AudioController::AudioForward);
        f.action("AudioReverse", &AudioController::AudioReverse);
    }

    void onStart() override;

    // Plays one of the clips, chosen uniformly, on the note source (restarting it).
    virtual void PlayRandomClip(const std::vector<const AudioClip*>& audioClips);
    virtual void LowpassAudio();
    virtual void RemoveLowpassEffect();
    void FullSpeedAudio() { setPitch(1); }
    void HalfPitchAudio() { setPitch(0.5f); }
    void AudioForward() { setMusic(0, kSilentDb); }
    void AudioReverse() { setMusic(kSilentDb, 0); }

  private:
    void setPitch(float pitch);
    void setMusic(float forwardDb, float reversedDb);
    void transition(const AudioMixerSnapshot* snapshot, const char* what);
    MixerState* mixer();

    bool reportedNoClip_ = false;
    bool reportedNoMixer_ = false;
};

}  // namespace altar
