/*
 * Mixes the requested sounds into one stereo float stream. update matches wanted voices against
 * running ones so that a continuing sound keeps its position; mix reads each voice at a fractional
 * frame position and advances it. Both share the voice list under one mutex.
 */
#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace altar {

void VoiceMixer::update(const std::vector<VoiceRequest>& requests) {
    std::lock_guard lock(mutex_);
    std::vector<Voice> next;
    next.reserve(requests.size());
    for (const VoiceRequest& r : requests) {
        if (!r.sound || r.sound->frames() == 0) {
            continue;
        }
        auto it = std::find_if(voices_.begin(), voices_.end(), [&r](const Voice& v) {
            return v.request.key == r.key && v.request.playCount == r.playCount &&
                   v.request.sound == r.sound;
        });
        // The ended flag is carried over too, so a finished one-shot that is still requested stays
        // silent until its play count or sound changes.
        if (it != voices_.end()) {
            Voice v = std::move(*it);
            v.request.gain = r.gain;
            v.request.pitch = r.pitch;
            v.request.loop = r.loop;
            next.push_back(std::move(v));
        } else {
            next.push_back({r, static_cast<double>(r.startSeconds) * r.sound->rate, false});
        }
    }
    voices_ = std::move(next);
}

void VoiceMixer::mix(float* out, int frames, int rate) {
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (v.ended) {
            continue;
        }
        const PcmBuffer& s = *v.request.sound;
        // Sound frames per output frame: a 24000 Hz sound at pitch 1 on a 48000 Hz device advances
        // by 0.5. A negative pitch counts as 0.
        const double step = std::max(0.0f, v.request.pitch) * s.rate / std::max(1, rate);
        const auto length = static_cast<double>(s.frames());
        for (int f = 0; f < frames; ++f) {
            if (v.position >= length) {
                if (!v.request.loop) {
                    v.ended = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between neighbouring frames: pitch changes stay smooth.
            const auto i = static_cast<std::size_t>(v.position);
            // After the last frame a loop blends towards the first; otherwise the last is used
            // twice, so no read passes the end.
            const auto j = i + 1 < s.frames() ? i + 1 : (v.request.loop ? 0 : i);
            const float t = static_cast<float>(v.position - static_cast<double>(i));
            for (int ch = 0; ch < 2; ++ch) {
                const float a = s.samples[i * 2 + ch];
                const float b = s.samples[j * 2 + ch];
                out[f * 2 + ch] += (a + (b - a) * t) * v.request.gain;
            }
            v.position += step;
        }
    }
    for (int i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

std::size_t VoiceMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace altar
