#include "platform/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace altar {
namespace {

std::shared_ptr<const PcmBuffer> ramp(int frames) {
    auto b = std::make_shared<PcmBuffer>();
    b->rate = 100;
    for (int i = 0; i < frames; ++i) {
        b->samples.push_back(0.1f * static_cast<float>(i));   // left
        b->samples.push_back(-0.1f * static_cast<float>(i));  // right
    }
    return b;
}

// Mixes `frames` frames and returns the left channel.
std::vector<float> mixLeft(VoiceMixer& mixer, int frames, std::vector<float>* both = nullptr) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 9.0f);  // mix clears it first
    mixer.mix(out.data(), frames, 100);
    if (both != nullptr) {
        *both = out;
    }
    std::vector<float> l;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        l.push_back(out[i]);
    }
    return l;
}

void expectSamples(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], want[i], 1e-5f) << i;
    }
}

TEST(VoiceMixer, MixesAtGainAndPitchEndsOrLoopsAndRestartsOnANewPlay) {
    VoiceMixer mixer;
    const auto sound = ramp(4);
    std::vector<float> out;

    mixer.update({{1, 1, sound, 0, 0.5f, 1, false}});
    expectSamples(mixLeft(mixer, 6, &out),
                  {0, 0.05f, 0.1f, 0.15f, 0, 0});  // ends after its 4 frames
    EXPECT_NEAR(out[3], -0.05f, 1e-5f);            // right channel kept apart

    // Same play: continues (already ended); a new play count starts over, here looping.
    mixer.update({{1, 2, sound, 0, 1, 1, true}});
    expectSamples(mixLeft(mixer, 6), {0, 0.1f, 0.2f, 0.3f, 0, 0.1f});

    // Twice the pitch steps two frames at a time, interpolating between them.
    mixer.update({{1, 3, sound, 0.005f, 1, 2, false}});  // starts half a frame in
    expectSamples(mixLeft(mixer, 3), {0.05f, 0.25f, 0});

    // Two voices add up and are clipped to full scale; a voice no longer asked for ends.
    auto loud = std::make_shared<PcmBuffer>();
    loud->rate = 100;
    loud->samples.assign(8, 0.75f);
    mixer.update({{1, 4, loud, 0, 1, 1, false}, {2, 1, loud, 0, 1, 1, false}});
    expectSamples(mixLeft(mixer, 2), {1, 1});
    mixer.update({{2, 1, loud, 0, 1, 1, false}});
    EXPECT_EQ(mixer.voiceCount(), 1u);
    expectSamples(mixLeft(mixer, 2), {0.75f, 0.75f});
}

}  // namespace
}  // namespace altar
