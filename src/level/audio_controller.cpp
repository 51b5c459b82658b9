/*
 * Drives the level's sound: random note clips, one pitch shared by three sources, and mixer
 * changes. LowpassAudio and RemoveLowpassEffect go through transition, while setMusic sets
 * parameters directly; both paths get their MixerState from mixer(), and without a mainMixer or an
 * AudioSystem they change nothing.
 */
#include "level/audio_controller.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/world/world.h"

namespace altar {

void AudioController::onStart() {
    FullSpeedAudio();
    AudioForward();
}

void AudioController::PlayRandomClip(const std::vector<const AudioClip*>& audioClips) {
    AudioSource* source = noteClipSource.get();
    if (audioClips.empty() || source == nullptr) {
        // The flag limits the warning to one, however often a note is asked for.
        if (!reportedNoClip_) {
            reportedNoClip_ = true;
            log().warning("AudioController '" + object().path() +
                          "': no note clips or no noteClipSource; no note played");
        }
        return;
    }
    // The pick is used directly as an index, so it must stay below the size: 0 to 2 for three
    // clips.
    const int pick = world().random().range(0, static_cast<int>(audioClips.size()));
    source->clip = audioClips[static_cast<std::size_t>(pick)];
    source->play();
}

MixerState* AudioController::mixer() {
    auto* audio = world().service<AudioSystem>();
    if (mainMixer == nullptr || audio == nullptr) {
        if (!reportedNoMixer_) {
            reportedNoMixer_ = true;
            log().error("AudioController '" + object().path() + "': no mainMixer to drive");
        }
        return nullptr;
    }
    return &audio->mixer(*mainMixer);
}

void AudioController::transition(const AudioMixerSnapshot* snapshot, const char* what) {
    // A missing snapshot is logged at each call, unlike a missing mixer, which is logged once.
    if (snapshot == nullptr) {
        log().error("AudioController '" + object().path() + "': no " + what);
        return;
    }
    if (MixerState* m = mixer()) {
        m->transitionTo(*snapshot, transitionTime);
    }
}

void AudioController::LowpassAudio() {
    transition(lowPassSnapshot, "lowPassSnapshot");
}

void AudioController::RemoveLowpassEffect() {
    transition(defaultAudioMix, "defaultAudioMix");
}

void AudioController::setPitch(float pitch) {
    // An empty handle is skipped, and the remaining sources still get the pitch.
    for (const auto& h : {backgroundMusicSource, reverseMusicSource, noteClipSource}) {
        if (AudioSource* source = h.get()) {
            source->pitch = pitch;
        }
    }
}

void AudioController::setMusic(float forwardDb, float reversedDb) {
    if (MixerState* m = mixer()) {
        // Both levels are set in one call, so neither keeps an old value; setFloat finds them by
        // name.
        m->setFloat("ForwardMusicVolume", forwardDb);
        m->setFloat("ReversedMusicVolume", reversedDb);
    }
}

}  // namespace altar
