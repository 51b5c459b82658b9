#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/pcm_buffer.h"

namespace altar {

// What the game wants heard this frame from one source.
struct VoiceRequest {
    std::uint64_t key = 0;        // which source
    std::uint64_t playCount = 0;  // a new count restarts the voice
    std::shared_ptr<const PcmBuffer> sound;
    float startSeconds = 0;  // where a new or restarted voice begins
    float gain = 1;
    float pitch = 1;
    bool loop = false;
};

// The voices the device callback mixes. The game thread hands over the full set of wanted
// voices once per frame; the callback thread mixes them. Both sides take the one lock, and
// the callback holds it only for the length of one mix.
class VoiceMixer {
  public:
    // Voices not requested any more end; requested ones start, restart or change level.
    void update(const std::vector<VoiceRequest>& requests);
    // Adds the voices into `out` (interleaved stereo, `frames` frames) at the given rate,
    // after clearing it, and advances them.
    void mix(float* out, int frames, int rate);
    std::size_t voiceCount() const;

  private:
    struct Voice {
        VoiceRequest request;
        double position = 0;  // frames into the sound
        bool ended = false;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace altar
