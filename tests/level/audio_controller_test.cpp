/*
 * Checks how the audio controller switches music direction, changes playback speed, moves to the
 * low-pass mix and picks note clips. The fixture starts from values the controller has to
 * overwrite and runs one frame, so the tests begin with its start-up done. Each test then calls
 * the controller directly and reads the effect back from the mixer state or from the sources.
 */
#include "level/audio_controller.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "support/game_world.h"

namespace altar {
namespace {

// A controller over three sources and a mixer exposing both music volumes, with a plain and
// a low-pass snapshot.
class AudioControllerTest : public ::testing::Test {
  protected:
    // Must come first: the audio system and the three sources below are created in its world.
    testing::GameWorld g;
    AudioSystem& audio = g.world.addService<AudioSystem>(g.world, AudioSettings{{}, false});
    AudioMixer mixerAsset;
    AudioMixerSnapshot plain, lowPass;
    AudioClip noteA, noteB;
    AudioSource& forward = g.world.createObject("Forward").addComponent<AudioSource>();
    AudioSource& reversed = g.world.createObject("Reversed").addComponent<AudioSource>();
    AudioSource& notes = g.world.createObject("Notes").addComponent<AudioSource>();
    AudioController* controller = nullptr;

    void SetUp() override {
        // Both volumes start at -20, which is neither of the two values the controller sets, so
        // the first test can tell that it wrote them.
        mixerAsset.parameters = {
            {"ForwardMusicVolume", -20}, {"ReversedMusicVolume", -20}, {"Cutoff", 22000}};
        plain.values = {{"Cutoff", 22000}};
        lowPass.values = {{"Cutoff", 800}};
        // A speed other than 1 for the same reason: reading 1 later proves that it was set.
        forward.pitch = reversed.pitch = notes.pitch = 0.7f;
        auto& c = g.world.createObject("Audio").addComponent<AudioController>();
        c.backgroundMusicSource = &forward;
        c.reverseMusicSource = &reversed;
        c.noteClipSource = &notes;
        c.mainMixer = &mixerAsset;
        c.defaultAudioMix = &plain;
        c.lowPassSnapshot = &lowPass;
        c.forwardNoteClips = {&noteA};
        controller = &c;
        g.run(1);
    }
    // Dereferences the lookup unchecked, so the name must be one of the parameters listed in
    // SetUp.
    float db(const char* name) { return *audio.mixer(mixerAsset).getFloat(name); }
};

TEST_F(AudioControllerTest, StartsForwardsAtFullSpeedAndTheMixFlipsBothWays) {
    EXPECT_EQ(db("ForwardMusicVolume"), 0);
    // -80 dB is a ten-thousandth of full amplitude, in effect silence, while 0 dB leaves the level
    // unchanged.
    EXPECT_EQ(db("ReversedMusicVolume"), -80);
    for (AudioSource* s : {&forward, &reversed, &notes}) {
        EXPECT_EQ(s->pitch, 1);
    }
    // No frame runs between these calls and the checks: direction and speed change at once, unlike
    // the snapshots.
    controller->AudioReverse();
    EXPECT_EQ(db("ForwardMusicVolume"), -80);
    EXPECT_EQ(db("ReversedMusicVolume"), 0);
    controller->HalfPitchAudio();
    EXPECT_EQ(reversed.pitch, 0.5f);
    controller->AudioForward();
    controller->FullSpeedAudio();
    EXPECT_EQ(db("ForwardMusicVolume"), 0);
    EXPECT_EQ(db("ReversedMusicVolume"), -80);
    EXPECT_EQ(notes.pitch, 1);
}

TEST_F(AudioControllerTest, TheLowPassSnapshotIsReachedInTheTransitionTime) {
    controller->LowpassAudio();
    g.run(1);
    // One frame is 0.02 s, so the 0.05 s transition is still on its way down from 22000.
    EXPECT_GT(db("Cutoff"), 800);
    g.run(3);  // 0.06 s > 0.05 s
    EXPECT_EQ(db("Cutoff"), 800);
    controller->RemoveLowpassEffect();
    g.run(4);
    EXPECT_EQ(db("Cutoff"), 22000);
}

TEST_F(AudioControllerTest, NotesPlayOneOfTheClipsAndNothingWithoutClipsOrSource) {
    // With a single clip in the list the random choice has only one outcome.
    controller->PlayRandomClip(controller->forwardNoteClips);
    EXPECT_EQ(notes.clip, &noteA);
    EXPECT_EQ(notes.playCount(), 1u);
    // Both of two clips come up, and only they.
    controller->reverseNoteClips = {&noteA, &noteB};
    bool sawA = false, sawB = false;
    // With an even choice, the chance that 64 draws miss one of the two clips is 1 in 2 to the
    // power of 63.
    for (int i = 0; i < 64; ++i) {
        controller->PlayRandomClip(controller->reverseNoteClips);
        sawA = sawA || notes.clip == &noteA;
        sawB = sawB || notes.clip == &noteB;
    }
    EXPECT_TRUE(sawA && sawB);

    controller->PlayRandomClip({});
    controller->noteClipSource.reset();
    controller->PlayRandomClip(controller->forwardNoteClips);
    // The empty list and the missing source share one message, and two failing calls leave just
    // one line.
    EXPECT_EQ(g.world.log().count("AudioController 'Audio': no note clips or no noteClipSource; "
                                  "no note played"),
              1u);
    // One note from the single clip plus 64 from the loop; the two failing calls added none.
    EXPECT_EQ(notes.playCount(), 65u);
}

}  // namespace
}  // namespace altar
