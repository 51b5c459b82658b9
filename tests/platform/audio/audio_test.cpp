/*
 * Tests clip decoding, source playback, one-shot sounds and mixer parameters by stepping a world
 * by fixed amounts and reading positions and gains back, without listening to output. A fixture
 * writes short tone files to a temporary folder and gives that folder to the audio service.
 * Sources advance on unscaled time, while mixer transitions advance on scaled time, so the two
 * react differently when the time scale is 0. The step sizes are chosen so that sums such as 0.25
 * + 0.25 land exactly on the moments being checked.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "platform/audio/play_clip_at_point.h"
#include "platform/render/sdl_test_support.h"
#include "platform/world/world.h"

namespace altar {
namespace {

using test_support::TempFolder;

// Provides a world with an audio service and two clips backed by real files: note lasts 1 s and
// blip lasts 0.25 s. The dummy drivers are selected and the files written before the service is
// added at the end of the constructor.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : content("audio-content") {
        test_support::useDummySdlDrivers();
        world.log().setConsole(false);
        test_support::writeToneWav(content.path() / "note.wav", 1.0f);
        test_support::writeToneWav(content.path() / "blip.wav", 0.25f);
        note.setResourcePath("Audio/Note");
        note.file = "note.wav";
        blip.setResourcePath("Audio/Blip");
        blip.file = "blip.wav";
        blip.length = 3;  // the file knows better
        audio = &world.addService<AudioSystem>(world, AudioSettings{content.path(), false});
    }

    // A source as content makes it: fields set before its creation steps.
    AudioSource& makeSource(const AudioClip* clip, bool playOnAwake, bool loop = false) {
        // The build bracket lets clip, playOnAwake and loop be set first. createTree then runs the
        // creation steps, which decode the clip and start it if it plays on awake, so setting
        // these fields later would be too late for that.
        world.beginBuild();
        auto& o = world.createObject("Speaker");
        auto& s = o.addComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = playOnAwake;
        s.loop = loop;
        world.endBuild();
        world.createTree(o);
        return s;
    }

    // Members are destroyed in reverse order, so the world and its sources go before the clips
    // they point to and before the folder.
    TempFolder content;
    AudioClip note;
    AudioClip blip;
    World world;
    AudioSystem* audio = nullptr;
};

TEST_F(AudioTest, ClipLengthComesFromTheFileWhenItCanBeRead) {
    EXPECT_NEAR(audio->lengthOf(note), 1.0f, 1e-3f);
    // The file's 0.25 s wins over the 3 s authored in the clip.
    EXPECT_NEAR(audio->lengthOf(blip), 0.25f, 1e-3f);
    ASSERT_TRUE(audio->sound(note));
    EXPECT_EQ(audio->sound(note)->rate, 48000);  // converted to the mixing rate

    AudioClip missing;
    missing.setResourcePath("Audio/Missing");
    missing.file = "missing.wav";
    missing.length = 2;
    EXPECT_FLOAT_EQ(audio->lengthOf(missing), 2);
    // Asked twice on purpose: both calls fall back to the authored 2 s, but the unreadable file
    // may be logged only once.
    EXPECT_FLOAT_EQ(audio->lengthOf(missing), 2);
    EXPECT_EQ(test_support::linesContaining(world.log(),
                                            "Audio clip \"Audio/Missing\": cannot read file \"" +
                                                (content.path() / "missing.wav").string() + "\": "),
              1u);  // reported once
}

// A source's clip is decoded as the source is created, playing on awake or not, so its first
// update has nothing to read: here the files are gone by then and nothing is missed.
TEST_F(AudioTest, ClipsAreDecodedWhenTheirSourcesAreCreated) {
    AudioSource& playing = makeSource(&note, true);
    AudioSource& waiting = makeSource(&blip, false);
    std::filesystem::remove(content.path() / "note.wav");
    std::filesystem::remove(content.path() / "blip.wav");
    world.step(0.1f);
    waiting.play();
    world.step(0.1f);
    EXPECT_TRUE(playing.isPlaying());
    EXPECT_TRUE(waiting.isPlaying());
    ASSERT_TRUE(audio->sound(note));
    ASSERT_TRUE(audio->sound(blip));
    EXPECT_NEAR(waiting.clipLength(), 0.25f, 1e-3f);
    EXPECT_EQ(test_support::linesContaining(world.log(), "cannot read file"), 0u);
}

TEST_F(AudioTest, PlayRestartsStopEndsAndTheClipEndsOnItsOwn) {
    AudioSource& s = makeSource(&note, false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    // Two steps of 0.25 s put the position at 0.5 s, halfway through the note.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.playbackTime(), 0.5f, 1e-4f);

    s.play();  // restarts from the beginning
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.playbackTime(), 0);
    EXPECT_EQ(s.playCount(), 2u);
    for (int i = 0; i < 3; ++i) {
        world.step(0.25f);
    }
    EXPECT_TRUE(s.isPlaying());  // 0.75 s of the second play
    // The fourth step brings the second play to 1 s, the full length of the clip, so it ends
    // without a call to stop.
    world.step(0.25f);
    EXPECT_FALSE(s.isPlaying());

    s.play();
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.playbackTime(), 0);

    s.clip = nullptr;
    s.play();  // nothing to play
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SoundsPlayOnUnscaledTimeAtTheirPitchAndLoop) {
    AudioSource& s = makeSource(&note, true, true);
    EXPECT_TRUE(s.isPlaying());  // played on awake
    world.setTimeScale(0);       // a paused game does not hold sounds
    world.step(0.25f);
    EXPECT_NEAR(s.playbackTime(), 0.25f, 1e-4f);
    world.setTimeScale(1);
    // At pitch 2 a 0.25 s step moves the position by 0.5 s: from 0.25 to 0.75, then to 1.25, which
    // wraps round the 1 s clip to 0.25.
    s.pitch = 2;
    world.step(0.25f);
    EXPECT_NEAR(s.playbackTime(), 0.75f, 1e-4f);
    world.step(0.25f);
    EXPECT_TRUE(s.isPlaying());  // looped round
    EXPECT_NEAR(s.playbackTime(), 0.25f, 1e-4f);

    s.object().setActive(false);  // switched off: stopped
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, OneShotAtAPointRemovesItselfWhenDone) {
    AudioSource* shot = playClipAtPoint(world, &blip, {1, 2, 3}, 0.4f);
    ASSERT_NE(shot, nullptr);
    // The handle can still be asked whether the object lives after the world has removed it, which
    // the raw shot pointer cannot.
    Handle<SceneObject> object(&shot->object());
    EXPECT_TRUE(shot->isPlaying());
    EXPECT_FLOAT_EQ(shot->volume, 0.4f);
    EXPECT_EQ(object->transform().position(), Vec3(1, 2, 3));
    world.step(0.125f);
    EXPECT_TRUE(object.alive());
    // The second step reaches the clip's 0.25 s. The third leaves a frame for the finished object
    // to be removed.
    world.step(0.125f);
    world.step(0.125f);
    EXPECT_FALSE(object.alive());
    EXPECT_EQ(playClipAtPoint(world, nullptr, {}, 1), nullptr);
}

// Adds a mixer whose Forward and Reversed groups each follow a volume parameter, while Notes names
// none and so stays at full gain. The snapshot leaves ForwardMusicVolume out, to show that a
// transition touches only the parameters it lists.
class MixerTest : public AudioTest {
  protected:
    MixerTest() {
        mixer.setResourcePath("Audio/MainMixer");
        mixer.parameters = {
            {"ForwardMusicVolume", 0}, {"ReversedMusicVolume", -80}, {"LowpassCutoff", 22000}};
        mixer.groups = {
            {"Forward", "ForwardMusicVolume"}, {"Reversed", "ReversedMusicVolume"}, {"Notes", ""}};
        lowPass.setResourcePath("Audio/LowPass");
        lowPass.values = {{"LowpassCutoff", 1000}, {"ReversedMusicVolume", 0}};
    }
    AudioMixer mixer;
    AudioMixerSnapshot lowPass;
};

TEST_F(MixerTest, ExposedParametersInDecibelsSetTheGroupGains) {
    MixerState& m = audio->mixer(mixer);
    // Asking again for the same mixer asset gives the same state, so values set through m are the
    // ones that sources routed to the mixer use.
    EXPECT_EQ(&audio->mixer(mixer), &m);
    EXPECT_EQ(m.getFloat("ForwardMusicVolume"), 0);
    EXPECT_FLOAT_EQ(m.groupGain("Forward"), 1);
    EXPECT_FLOAT_EQ(m.groupGain("Reversed"), 0);  // -80 dB is silence
    EXPECT_FLOAT_EQ(m.groupGain("Notes"), 1);

    EXPECT_TRUE(m.setFloat("ForwardMusicVolume", -80));
    EXPECT_TRUE(m.setFloat("ReversedMusicVolume", -6));
    EXPECT_EQ(m.getFloat("ForwardMusicVolume"), -80);
    // Decibels become gain as 10^(dB/20), so -6 dB gives about 0.501.
    EXPECT_NEAR(m.groupGain("Reversed"), 0.501f, 1e-3f);

    // A name the mixer does not expose is refused and logged. It is not added as a new parameter.
    EXPECT_FALSE(m.setFloat("MusicVolume", -10));
    EXPECT_FALSE(m.getFloat("MusicVolume").has_value());
    EXPECT_TRUE(world.log().contains(
        LogLevel::Error,
        "Audio mixer \"Audio/MainMixer\" has no exposed parameter \"MusicVolume\""));

    AudioSource& s = makeSource(&note, false);
    s.mixer = &mixer;
    s.outputGroup = "Reversed";
    s.volume = 0.5f;
    // The source volume multiplies the group gain: 0.5 x 0.501 is about 0.25.
    EXPECT_NEAR(audio->gainOf(s), 0.25f, 1e-3f);
    s.mute = true;
    EXPECT_FLOAT_EQ(audio->gainOf(s), 0);
}

TEST_F(MixerTest, SnapshotTransitionMovesOnScaledTimeAndEndsOnTarget) {
    MixerState& m = audio->mixer(mixer);
    m.transitionTo(lowPass, 1.0f);
    EXPECT_TRUE(m.isTransitioning());
    world.step(0.25f);
    world.step(0.25f);
    // After 0.5 s of a 1 s transition each value is halfway: -80 to 0 gives -40, and 22000 to 1000
    // gives 11500.
    EXPECT_NEAR(*m.getFloat("ReversedMusicVolume"), -40, 1e-3f);
    EXPECT_NEAR(*m.getFloat("LowpassCutoff"), 11500, 1e-1f);
    EXPECT_EQ(m.getFloat("ForwardMusicVolume"), 0);  // not in the snapshot: untouched

    world.setTimeScale(0);
    world.step(0.25f);
    EXPECT_NEAR(*m.getFloat("ReversedMusicVolume"), -40, 1e-3f);  // paused: held
    world.setTimeScale(1);
    // The paused step added nothing, so these two bring the transition from 0.5 s to its full 1 s.
    // The end values are compared exactly because the target itself is stored.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_FALSE(m.isTransitioning());
    EXPECT_EQ(m.getFloat("ReversedMusicVolume"), 0);
    EXPECT_EQ(m.getFloat("LowpassCutoff"), 1000);
    EXPECT_EQ(m.lastSnapshot(), &lowPass);

    // Back to the default mix at once; a parameter set by hand leaves the transition.
    AudioMixerSnapshot defaults;
    defaults.values = {{"LowpassCutoff", 22000}, {"ReversedMusicVolume", -80}};
    m.transitionTo(defaults, 0.5f);
    m.setFloat("ReversedMusicVolume", -20);
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_EQ(m.getFloat("ReversedMusicVolume"), -20);
    EXPECT_EQ(m.getFloat("LowpassCutoff"), 22000);
    // A duration of 0 applies the snapshot within the call, with no step needed.
    m.transitionTo(lowPass, 0);
    EXPECT_EQ(m.getFloat("LowpassCutoff"), 1000);
}

}  // namespace
}  // namespace altar
