#pragma once

#include <vector>

namespace altar {

// Decoded sound ready for the device: interleaved stereo 32-bit float frames.
struct PcmBuffer {
    std::vector<float> samples;  // left, right, left, right, ...
    int rate = 48000;            // frames per second

    std::size_t frames() const { return samples.size() / 2; }
    float seconds() const { return rate > 0 ? static_cast<float>(frames()) / rate : 0; }
};

}  // namespace altar
