/*
 * Turns clips into stereo float samples at one common rate and plays the active sources through an
 * SDL device. At the end of a frame the main thread lists what is playing and hands the list to
 * `voices_`; SDL's audio thread enters through `callback` and mixes from there, without touching
 * sources or clips. Decoded sounds and live mixer states are kept by asset address and made on
 * first use. Without a device nothing is mixed, but clips are still decoded, so their lengths stay
 * available.
 */
#include "platform/audio/audio_system.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/world/world.h"

namespace altar {

AudioSystem::AudioSystem(World& world, AudioSettings settings)
    : world_(world), settings_(std::move(settings)), deviceRate_(settings_.rate) {
    if (!settings_.openDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        world_.log().info(std::string("Audio: no audio system (") + SDL_GetError() +
                          "); playing silently");
        return;
    }
    subsystemStarted_ = true;
    SDL_AudioSpec want{};
    want.freq = settings_.rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioSystem::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last argument allows no deviation from `want`: SDL converts for the hardware itself, so
    // `callback` can rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        world_.log().info(std::string("Audio: no audio device (") + SDL_GetError() +
                          "); playing silently");
        return;
    }
    // Set before the device is unpaused, because the callback reads it from then on.
    deviceRate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
    // Closed before the members are destroyed, since the callback uses `voices_`.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for the callback to return
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::callback(void* self, std::uint8_t* stream, int length) {
    auto* system = static_cast<AudioSystem*>(self);
    // A frame is two floats, 8 bytes, so 8192 bytes hold 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * 2);
    system->voices_.mix(reinterpret_cast<float*>(stream), frames, system->deviceRate_);
}

MixerState& AudioSystem::mixer(const AudioMixer& mixer) {
    auto& slot = mixers_[&mixer];
    if (!slot) {
        slot = std::make_unique<MixerState>(mixer, world_.log());
    }
    return *slot;
}

float AudioSystem::gainOf(const AudioSource& source) {
    // A muted source is still sent to the voices, with gain 0, and its play head goes on.
    if (source.mute) {
        return 0;
    }
    float gain = source.volume;
    if (source.mixer != nullptr) {
        gain *= mixer(*source.mixer).groupGain(source.outputGroup);
    }
    return gain;
}

std::shared_ptr<const PcmBuffer> AudioSystem::sound(const AudioClip& clip) {
    auto it = decoded_.find(&clip);
    // The file name is compared too, so a clip whose `file` has changed is decoded again. A failed
    // decode is stored as null, so a bad file is read and logged once rather than on each request.
    if (it != decoded_.end() && it->second.file == clip.file) {
        return it->second.sound;
    }
    auto decodedSound = clip.file.empty() ? nullptr : decode(clip);
    decoded_[&clip] = {clip.file, decodedSound};
    return decodedSound;
}

float AudioSystem::lengthOf(const AudioClip& clip) {
    const auto s = sound(clip);
    return s ? s->seconds() : clip.length;
}

std::shared_ptr<const PcmBuffer> AudioSystem::decode(const AudioClip& clip) {
    const std::filesystem::path path = settings_.contentRoot / clip.file;
    SDL_AudioSpec fileFormat{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.string().c_str(), &fileFormat, &data, &bytes) == nullptr) {
        world_.log().error("Audio clip \"" + clip.resourcePath() + "\": cannot read file \"" +
                           path.string() + "\": " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, fileFormat.format, fileFormat.channels, fileFormat.freq,
                          AUDIO_F32SYS, 2, deviceRate_) < 0) {
        world_.log().error("Audio clip \"" + clip.resourcePath() + "\": cannot convert file \"" +
                           path.string() + "\": " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate result. At an
    // unchanged rate, 1000 bytes of 16-bit mono are 500 samples and become 500 x 2 x 4 = 4000
    // bytes.
    std::vector<Uint8> work(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
    std::copy(data, data + bytes, work.begin());
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        world_.log().error("Audio clip \"" + clip.resourcePath() + "\": cannot convert file \"" +
                           path.string() + "\": " + SDL_GetError());
        return nullptr;
    }
    // Only this much of the buffer is sound; the rest was working room.
    const int outBytes = cvt.needed != 0 ? cvt.len_cvt : cvt.len;
    auto pcm = std::make_shared<PcmBuffer>();
    pcm->rate = deviceRate_;
    pcm->samples.resize(static_cast<std::size_t>(outBytes) / sizeof(float));
    std::memcpy(pcm->samples.data(), work.data(), pcm->samples.size() * sizeof(float));
    return pcm;
}

void AudioSystem::onAfterLateUpdate(World& world) {
    // Mixers move on `deltaTime`, unlike the play heads of sources, which use the unscaled time.
    const float dt = world.time().deltaTime;
    for (auto& [asset, state] : mixers_) {
        state->tick(dt);
    }
}

void AudioSystem::onFrameEnd(World& world) {
    if (device_ == 0) {
        return;
    }
    requests_.clear();
    for (AudioSource* s : world.findAll<AudioSource>()) {
        if (!s->isPlaying() || s->clip == nullptr) {
            continue;
        }
        const ObjectRegistry::Id id = s->id();
        // Index and generation together form the key, so a new source that reuses an index is not
        // taken for the old one. Index 3 with generation 2 gives 3 x 2^32 + 2.
        requests_.push_back({(static_cast<std::uint64_t>(id.index) << 32) | id.generation,
                             s->playCount(), sound(*s->clip), s->playbackTime(), gainOf(*s),
                             s->pitch, s->loop});
    }
    // Passed on even when empty, so that the voices learn that the last source has stopped.
    voices_.update(requests_);
}

}  // namespace altar
