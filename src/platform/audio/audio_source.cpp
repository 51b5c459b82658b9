#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/world/world.h"

namespace altar {

void AudioSource::play() {
    if (clip == nullptr) {
        playing_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0;
    ++playCount_;
    // The sound is decoded now, not in the first update that plays it: for a source that
    // plays on awake that is while its scene loads.
    if (auto* audio = world().service<AudioSystem>()) {
        audio->sound(*clip);
    }
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
}

void AudioSource::pause() {
    if (playing_) {
        paused_ = true;
    }
}

void AudioSource::unPause() {
    paused_ = false;
}

float AudioSource::clipLength() const {
    if (clip == nullptr) {
        return 0;
    }
    if (auto* audio = world().service<AudioSystem>()) {
        return audio->lengthOf(*clip);
    }
    return clip->length;
}

void AudioSource::onEnable() {
    if (clip == nullptr) {
        return;
    }
    if (playOnAwake) {
        play();
    } else if (auto* audio = world().service<AudioSystem>()) {
        audio->sound(*clip);  // ready before it is first played, as its scene loads
    }
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onUpdate() {
    if (!isPlaying()) {
        return;
    }
    time_ += Component::time().unscaledDeltaTime * pitch;
    const float length = clipLength();
    if (time_ < length) {
        return;
    }
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
    } else {
        stop();
    }
}

}  // namespace altar
