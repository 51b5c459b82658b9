#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/voice_mixer.h"
#include "platform/render/sdl_test_support.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using test_support::TempFolder;

// The game thread hands voices over while the device thread mixes them.
TEST(AudioThreads, VoicesChangeWhileTheDeviceMixes) {
    VoiceMixer mixer;
    auto sound = std::make_shared<PcmBuffer>();
    sound->rate = 48000;
    sound->samples.assign(2 * 4800, 0.25f);
    std::atomic<bool> done{false};
    std::atomic<int> mixes{0};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!done.load()) {
            mixer.mix(out.data(), 256, 48000);
            ++mixes;
            // A device asks for its next block a little later, as a real one would.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    // Like frames against a device: each hand-over is followed by at least one mix.
    for (std::uint64_t frame = 1; frame <= 500; ++frame) {
        std::vector<VoiceRequest> wanted;
        for (std::uint64_t key = 0; key < frame % 5; ++key) {
            wanted.push_back({key, frame / 50, sound, 0, 0.5f, 1.0f + 0.1f * key, true});
        }
        mixer.update(wanted);
        const int seen = mixes.load();
        while (mixes.load() == seen) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }
    done.store(true);
    device.join();
    mixer.update({{7, 1, sound, 0, 1, 1, true}});
    std::vector<float> out(2 * 4);
    mixer.mix(out.data(), 4, 48000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
}

// With the dummy driver a device opens and its callback thread runs alongside the frames.
TEST(AudioThreads, PlayingSourcesReachTheOpenDevice) {
    test_support::useDummySdlDrivers();
    TempFolder content("audio-device");
    test_support::writeToneWav(content.path() / "loop.wav", 0.5f);
    AudioClip clip;
    clip.file = "loop.wav";
    World world;
    world.log().setConsole(false);
    auto& audio = world.addService<AudioSystem>(world, AudioSettings{content.path(), true});
    ASSERT_TRUE(audio.deviceOpen());

    auto& source = world.createObject("Music").addComponent<AudioSource>();
    source.clip = &clip;
    source.loop = true;
    source.play();
    for (int i = 0; i < 20; ++i) {
        world.step(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(audio.voiceCount(), 1u);
    source.stop();
    world.step(0.01f);
    EXPECT_EQ(audio.voiceCount(), 0u);
}

}  // namespace
}  // namespace altar
