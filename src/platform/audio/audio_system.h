#pragma once

#include <cstdint>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/mixer_state.h"
#include "platform/audio/pcm_buffer.h"
#include "platform/audio/voice_mixer.h"
#include "platform/world/frame_system.h"

namespace altar {

class AudioClip;
class AudioMixer;
class AudioSource;
class World;

struct AudioSettings {
    std::filesystem::path contentRoot;  // clips' files are relative to it
    bool openDevice = true;             // false: stay silent without trying
    int rate = 48000;
};

// Sound for the world: the live mixers, the decoded clips, and the device. When an audio
// device opens, what the sources play is mixed into it from the device's own thread; when
// none opens (no sound card, the dummy driver in tests, or openDevice off) the game runs the
// same and stays silent. Either way the sources and mixers hold the state the game reads.
class AudioSystem : public FrameSystem {
  public:
    AudioSystem(World& world, AudioSettings settings = {});
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool deviceOpen() const { return device_ != 0; }

    // The live values of a mixer, starting from its authored ones on first use.
    MixerState& mixer(const AudioMixer& mixer);
    // The source's loudness as heard: volume times its mixer group's gain (0 when muted).
    float gainOf(const AudioSource& source);
    // The clip's length in seconds: its file's when it can be read, else the authored one.
    float lengthOf(const AudioClip& clip);
    // The decoded sound of a clip; none (reported once) when its file cannot be read.
    std::shared_ptr<const PcmBuffer> sound(const AudioClip& clip);

    // Mixer transitions move on scaled time after the frame's logic.
    void onAfterLateUpdate(World& world) override;
    // The frame's playing sources go to the device.
    void onFrameEnd(World& world) override;

    std::size_t voiceCount() const { return voices_.voiceCount(); }

  private:
    static void callback(void* self, std::uint8_t* stream, int length);
    std::shared_ptr<const PcmBuffer> decode(const AudioClip& clip);

    struct Decoded {
        std::string file;
        std::shared_ptr<const PcmBuffer> sound;  // none when the file could not be read
    };

    World& world_;
    AudioSettings settings_;
    bool subsystemStarted_ = false;
    std::uint32_t device_ = 0;  // the SDL audio device; 0 when none is open
    int deviceRate_ = 48000;
    VoiceMixer voices_;
    std::map<const AudioMixer*, std::unique_ptr<MixerState>> mixers_;
    std::map<const AudioClip*, Decoded> decoded_;
    std::vector<VoiceRequest> requests_;
};

}  // namespace altar
