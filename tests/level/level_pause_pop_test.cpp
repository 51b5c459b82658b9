// The pause popup and the sound switch it drives.
#include <gtest/gtest.h>

#include "level/popup_world.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer_state.h"
#include "support/require.h"

namespace altar {
namespace {

using testing::PopupWorld;
using testing::RecordingScreen;

// A level whose sound switch mutes a music source and drives a mixer.
struct SoundLevel {
    PopupWorld w;
    AudioMixer mixer;
    // Initialised from w, so it has to stay below it.
    AudioSystem& audio = w.g.world.addService<AudioSystem>(w.g.world, AudioSettings{{}, false});

    // The stored callback fills the preferences before the scene loads, so the sound service finds
    // those values when it starts. Without a callback the keys are missing.
    explicit SoundLevel(const std::function<void(PreferenceStore&)>& stored = {}) {
        // Both parameters start at 0 decibels, the value that the tests read as switched on.
        mixer.parameters = {{"MusicVolume", 0}, {"SoundVolume", 0}};
        if (stored) {
            stored(w.g.prefs);
        }
        // Captures this because the service keeps the address of the mixer member, so the level
        // must stay where it was built.
        w.extra = [this](World& world) {
            auto& music = world.createObject("Music").addComponent<AudioSource>();
            auto& sound = world.createObject("Sound").addComponent<SoundService>();
            sound.music = &music;
            sound.mixer = &mixer;
        };
        w.load();
        w.g.run(1);
    }
    // Reads Instance on every call and goes through require, which names what was missing instead
    // of dereferencing null.
    SoundService& service() const {
        return testing::require(SoundService::Instance.get(), "the live sound service");
    }
    bool musicMuted() const {
        return testing::require(testing::require(w.find("Music"), "the object Music")
                                    .getComponent<AudioSource>(),
                                "the audio source of Music")
            .mute;
    }
    // Asks the audio service for the current value, not mixer.parameters, where the starting
    // values are set. The result is dereferenced, so the parameter must be one of the two named in
    // the constructor.
    float volume(const char* parameter) { return *audio.mixer(mixer).getFloat(parameter); }
};

TEST(SoundService, CreatesMissingKeysSwitchedOnAndFollowsStoredOnes) {
    {
        // The inner scope ends this level before the next is built, because SoundService::Instance
        // is shared by both.
        SoundLevel s;
        // The fallback of -1 tells a key that was never written from one stored as 0.
        EXPECT_EQ(s.w.g.prefs.getInt("music_enabled", -1), 1);
        EXPECT_EQ(s.w.g.prefs.getInt("sound_enabled", -1), 1);
        EXPECT_FALSE(s.musicMuted());
        EXPECT_EQ(s.volume("MusicVolume"), 0.0f);
    }
    // Only the music key is stored, so this covers a stored key and a missing one together: music
    // stays 0 and sound is created as 1.
    SoundLevel s([](PreferenceStore& p) { p.setInt("music_enabled", 0); });
    EXPECT_EQ(s.w.g.prefs.getInt("music_enabled", -1), 0);
    EXPECT_EQ(s.w.g.prefs.getInt("sound_enabled", -1), 1);
    EXPECT_FALSE(s.service().musicEnabled);
    EXPECT_TRUE(s.musicMuted());
    EXPECT_EQ(s.volume("MusicVolume"), MixerState::kSilentDb);
    EXPECT_EQ(s.volume("SoundVolume"), 0.0f);
}

// Runs the same press, check, press, check sequence for both switches, with the button method and
// the service's flag given as member pointers.
TEST(LevelPausePop, EachSwitchFlipsItsKeyAndTheSoundAndASecondPressRestoresBoth) {
    struct Case {
        const char* key;
        const char* parameter;
        void (LevelPausePop::*press)();
        bool SoundService::*flag;
    };
    const Case cases[] = {
        {"music_enabled", "MusicVolume", &LevelPausePop::OnMusicButtonPressed,
         &SoundService::musicEnabled},
        {"sound_enabled", "SoundVolume", &LevelPausePop::OnSoundButtonPressed,
         &SoundService::soundEnabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh level for each case, so both keys start at 1 and nothing carries over from the
        // case before.
        SoundLevel s;
        auto& popup = s.w.open<LevelPausePop>(s.w.pause());
        s.w.g.run(1);
        (popup.*c.press)();
        EXPECT_EQ(s.w.g.prefs.getInt(c.key, -1), 0);
        EXPECT_FALSE(s.service().*c.flag);
        EXPECT_EQ(s.volume(c.parameter), MixerState::kSilentDb);
        // The Music source is muted by the music switch alone; switching sound off silences its
        // mixer parameter and leaves the source unmuted.
        EXPECT_EQ(s.musicMuted(), c.flag == &SoundService::musicEnabled);
        (popup.*c.press)();
        EXPECT_EQ(s.w.g.prefs.getInt(c.key, -1), 1);
        EXPECT_TRUE(s.service().*c.flag);
        EXPECT_EQ(s.volume(c.parameter), 0.0f);
        EXPECT_FALSE(s.musicMuted());
        // The other switch is left alone.
        EXPECT_EQ(
            s.w.g.prefs.getInt(
                c.flag == &SoundService::musicEnabled ? "sound_enabled" : "music_enabled", -1),
            1);
    }
}

// With sound stored as 0 and music missing, one popup shows both states: music keeps the on
// sprite, and sound is swapped to the off sprite.
TEST(LevelPausePop, OpensShowingTheOtherSpriteOnEachSwitchStoredOff) {
    SoundLevel s([](PreferenceStore& p) { p.setInt("sound_enabled", 0); });
    auto& popup = s.w.open<LevelPausePop>(s.w.pause());
    auto swapper = [](const Handle<Button>& b) { return b->getComponent<SpriteSwapper>(); };
    s.w.g.run(1);
    EXPECT_FALSE(swapper(popup.musicButton)->swapped);
    EXPECT_EQ(popup.musicButton->getComponent<Image>()->sprite, &s.w.on);
    EXPECT_TRUE(swapper(popup.soundButton)->swapped);
    EXPECT_EQ(popup.soundButton->getComponent<Image>()->sprite, &s.w.off);
}

TEST(LevelPausePop, WithoutASoundServiceTheSwitchIsStillStored) {
    // No extra objects are set up here, so the scene has no SoundService.
    PopupWorld w;
    w.load();
    auto& popup = w.open<LevelPausePop>(w.pause());
    popup.OnMusicButtonPressed();
    // The key was never stored and a missing key counts as on, so the first press writes 0.
    EXPECT_EQ(w.g.prefs.getInt("music_enabled", -1), 0);
    EXPECT_TRUE(w.g.world.log().contains(
        LogLevel::Warning,
        "LevelPausePop: no SoundService; music is switched in the settings only"));
}

TEST(LevelPausePop, ContinueClosesItAndQuitLoadsTheMap) {
    PopupWorld w;
    w.load();
    auto& popup = w.open<LevelPausePop>(w.pause());
    // Closing destroys the popup, so the check goes through a handle, which can still be asked
    // whether its object is alive; the popup reference must not be used after that.
    Handle<SceneObject> shown = popup.object();
    w.g.run(1);
    popup.OnContinueButtonPressed();
    w.g.run(1);
    EXPECT_FALSE(shown.alive());
    EXPECT_EQ(w.scene(), "Level");

    // The first popup is gone by now, so quitting needs a newly opened one.
    w.open<LevelPausePop>(w.pause()).OnQuitButtonPressed();
    w.g.run(1);
    EXPECT_EQ(w.scene(), "LevelScreen");
}

TEST(LevelPausePop, RestartWithAnOpeningScreenAsksItToConfirmFirst) {
    PopupWorld w;
    // The recording screen stands in for the screen that opened the popup and notes the requests
    // it gets.
    w.extra = [](World& world) { world.createObject("Screen").addComponent<RecordingScreen>(); };
    w.load();
    auto* screen = w.find("Screen")->getComponent<RecordingScreen>();
    auto& popup = w.open<LevelPausePop>(w.pause());
    // Set before the button is pressed, because this link is what sends the restart through a
    // confirmation.
    popup.ParentScreen = screen;
    Handle<SceneObject> shown = popup.object();
    w.g.run(1);
    popup.OnRestartButtonPressed();
    // The recorded entry joins the popup's path, the title and the message with bars; comparing
    // the whole list also shows that one confirmation was requested.
    EXPECT_EQ(screen->confirmations,
              std::vector<std::string>{"Popups/ConfirmationPopup|Do you really want to restart "
                                       "the game?|(You will lose a life)"});
    w.g.run(3);
    EXPECT_TRUE(shown.alive());  // nothing happens before the player accepts
    // Plays the player's consent; after one more frame the popup is gone, and the screen has been
    // told once that "Pause" closed.
    screen->accept();
    w.g.run(1);
    EXPECT_FALSE(shown.alive());
    EXPECT_EQ(screen->closed, std::vector<std::string>{"Pause"});
}

}  // namespace
}  // namespace altar
