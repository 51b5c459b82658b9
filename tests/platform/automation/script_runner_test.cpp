/*
 * Plays small automation scripts against a fake host and checks what was done, in which frame, and
 * how failures are worded. parseScript turns text into commands and collects errors with their
 * line numbers. ScriptRunner then carries the commands out through the AutomationHost interface,
 * one beginFrame call per frame, until it finishes or an expectation fails. The fake host stamps
 * each action with the current frame number, so the tests compare whole timelines as lists of
 * text. That number has to be set before each beginFrame call.
 */
#include "platform/automation/script_runner.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace altar {
namespace {

// Records what the script did, frame by frame, and answers questions from fixed state.
class FakeHost : public AutomationHost {
  public:
    // One entry per action, written as frame:action, for example 2:mouse0 down. Questions such as
    // pref or text leave no entry.
    std::vector<std::string> events;
    std::string scene = "LevelScreen";
    std::map<std::string, std::string> prefs{{"level", "0"}};
    std::map<std::string, std::string> texts{{"Canvas/Timer", "Playing"}};
    std::map<std::string, bool> actives{{"Canvas/Pause", false}};
    std::set<std::string> clickable{"Canvas/Play"};
    // Fields are keyed as path#Component.field, the form in which field() joins its three
    // arguments.
    std::map<std::string, std::string> fields{{"Audio#AudioSource.pitch", "0.5"},
                                              {"Stages#MultiStageHandler.stage", "2"}};
    // The odd -80.004 is there to show that expect-mixer accepts a value close to the one asked
    // for.
    std::map<std::string, float> mixers{{"Audio/Mixer#MusicVolume", -80.004f},
                                        {"Audio/Mixer#NotesVolume", -3.5f}};

    // An unknown key stops at known(), so nothing is recorded and false tells the runner to fail
    // the line. For a known key note() records it and returns true.
    bool keyDown(std::string_view k) override { return known(k) && note("down " + std::string(k)); }
    bool keyUp(std::string_view k) override { return known(k) && note("up " + std::string(k)); }
    void mouseButton(int b, bool down) override {
        note("mouse" + std::to_string(b) + (down ? " down" : " up"));
    }
    void movePointer(Vec2 p) override {
        note("move " + std::to_string(static_cast<int>(p.x)) + "," +
             std::to_string(static_cast<int>(p.y)));
    }
    void scroll(float a) override { note("scroll " + std::to_string(static_cast<int>(a))); }
    void quit() override { note("quit"); }
    std::optional<Vec2> clickPoint(std::string_view path, std::string* why) override {
        // The reason is written only on refusal, and the runner puts it into the failure text as
        // it stands.
        if (clickable.count(std::string(path)) == 0) {
            *why = "not shown";
            return std::nullopt;
        }
        return Vec2{100, 50};
    }
    bool loadScene(std::string_view name) override {
        if (name == "Nowhere")
            return false;
        // The scene changes at once, so a later expect-scene in the same script sees the new name.
        scene = name;
        return note("scene " + scene);
    }
    bool screenshot(std::string_view f, std::string*) override {
        return note("shot " + std::string(f));
    }
    bool dump(std::string_view f, std::string*) override { return note("dump " + std::string(f)); }
    std::string activeScene() override { return scene; }
    std::optional<std::string> pref(std::string_view k) override { return find(prefs, k); }
    std::optional<std::string> text(std::string_view p) override { return find(texts, p); }
    // No value means there is no such object, which is kept apart from an object that is switched
    // off.
    std::optional<bool> active(std::string_view p) override {
        auto it = actives.find(std::string(p));
        return it == actives.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    std::optional<std::string> field(std::string_view p, std::string_view c,
                                     std::string_view f) override {
        // A wrong path, component or field all miss the same joined key, so each is reported as no
        // such field.
        return find(fields, std::string(p) + "#" + std::string(c) + "." + std::string(f));
    }
    std::optional<float> mixerValue(std::string_view m, std::string_view p) override {
        auto it = mixers.find(std::string(m) + "#" + std::string(p));
        return it == mixers.end() ? std::nullopt : std::optional<float>(it->second);
    }
    bool logContains(std::string_view l) override { return l == "Loaded main"; }
    bool fileExists(std::string_view p) override { return p == "Saves/save_1.txt"; }
    // Knows one store setting; every other part is left to the host's own refusal.
    bool sim(std::string_view part, std::string_view key, std::string_view value,
             std::string* why) override {
        if (part != "store") {
            // The base class supplies the refusal for subsystems a host does not simulate, which
            // is where the radio case gets its text.
            return AutomationHost::sim(part, key, value, why);
        }
        if (key != "outcome:gems") {
            *why = "unknown store key '" + std::string(key) + "'";
            return false;
        }
        return note("sim store " + std::string(key) + " " + std::string(value));
    }

    // Set by the test before each beginFrame, since the runner does not tell the host which frame
    // it is in.
    int frame = 0;

  private:
    static bool known(std::string_view k) { return k == "SPACE" || k == "P"; }
    // Always returns true, so that host calls reporting success can record and answer in one
    // expression.
    bool note(std::string e) {
        events.push_back(std::to_string(frame) + ":" + e);
        return true;
    }
    template <class M>
    static std::optional<std::string> find(const M& m, std::string_view k) {
        auto it = m.find(std::string(k));
        return it == m.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// What is left of a finished run: the host's timeline, the failure text (empty on success) and the
// number of frames used.
struct Played {
    std::vector<std::string> events;
    std::string failure;
    int frames;
};

// Parses and plays a script to its end with a fixed frame time. Events pile up in the host, so a
// host used for a second script would still hold the first one's events.
Played play(const char* script, FakeHost& host, float dt = 0.1f) {
    auto parsed = parseScript(script, "t.txt");
    // The message looks at the first error only when there is one, because the streamed text must
    // not index an empty list.
    EXPECT_TRUE(parsed.errors.empty()) << (parsed.errors.empty() ? "" : parsed.errors[0]);
    ScriptRunner runner(parsed.commands, "t.txt", host);
    int frames = 0;
    // The limit of 1000 frames ends the loop if a script never finishes.
    while (!runner.finished() && frames < 1000) {
        // Raised before the frame runs, so the first frame is number 1.
        host.frame = ++frames;
        runner.beginFrame(dt);
    }
    return {host.events, runner.failure(), frames};
}

TEST(Script, CommandsRunFrameByFrame) {
    FakeHost host;
    // Traces how commands share frames. SPACE goes down in frame 1 and up in frame 2, where the
    // click also begins. The right-hand numbers after the wait follow from 0.1 s frames: 0.25 s
    // needs three of them, so the next command runs in frame 6. Releasing the button, the move and
    // the scroll then all fall in frame 7.
    const Played r = play(
        "# tour\n"
        "press SPACE\n"
        "click Canvas/Play\n"
        "wait 0.25\n"
        "mouse 1 10 20\n"
        "move 5 6\n"
        "scroll -2\n"
        "tap 300 200\n"
        "scene Level1\n"
        "screenshot a.png\n",
        host);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    // A tap moves, presses and releases in its own frame, like a finger on a touch screen.
    const std::vector<std::string> expected{
        "1:down SPACE",   "2:up SPACE",    "2:move 100,50", "2:mouse0 down",
        "3:mouse0 up",  // wait 0.25 starts here: frames 4, 5, 6
        "6:move 10,20",   "6:mouse1 down", "7:mouse1 up",   "7:move 5,6",     "7:scroll -2",
        "8:move 300,200", "8:mouse0 down", "8:mouse0 up",   "9:scene Level1", "10:shot a.png",
    };
    EXPECT_EQ(r.events, expected);
}

TEST(Script, ExpectationsPassAndEachKindOfFailureSaysWhatWasFound) {
    struct Case {
        const char* line;
        const char* failure;  // empty: passes
    };
    // Each script is a single line, so every failure names t.txt:1. Text arguments run to the end
    // of the line, which lets 'Time out' and 'Loaded main' contain a space. A missing object fails
    // expect-active even when false is expected.
    const Case cases[] = {
        {"expect-scene LevelScreen", ""},
        {"expect-scene Level1",
         "t.txt:1: expect-scene Level1: expected 'Level1', found 'LevelScreen'"},
        {"expect-pref level 0", ""},
        {"expect-pref level 2", "t.txt:1: expect-pref level: expected '2', found '0'"},
        {"expect-pref coins 5", "t.txt:1: expect-pref coins: expected '5', found no value"},
        {"expect-text Canvas/Timer Playing", ""},
        {"expect-text Canvas/Timer Time out",
         "t.txt:1: expect-text Canvas/Timer: expected 'Time out', found 'Playing'"},
        {"expect-active Canvas/Pause false", ""},
        {"expect-active Canvas/Pause true",
         "t.txt:1: expect-active Canvas/Pause: expected true, found false"},
        {"expect-active Canvas/Gone false",
         "t.txt:1: expect-active Canvas/Gone: expected false, found no object"},
        {"expect-log Loaded main", ""},
        {"expect-log Not ready.",
         "t.txt:1: expect-log Not ready.: expected the log line 'Not ready.', found none"},
        {"expect-file Saves/save_1.txt", ""},
        {"expect-file Saves/save_2.txt",
         "t.txt:1: expect-file Saves/save_2.txt: expected the file, found none"},
        {"click Canvas/Hidden", "t.txt:1: click Canvas/Hidden: not shown"},
        {"press WARP", "t.txt:1: press WARP: unknown key"},
        {"scene Nowhere", "t.txt:1: scene Nowhere: no such scene"},
        {"sim store outcome:gems cancel", ""},
        {"sim store colour blue", "t.txt:1: sim store: unknown store key 'colour'"},
        {"sim radio volume 3", "t.txt:1: sim radio: no simulated subsystem 'radio'"},
    };
    for (const auto& c : cases) {
        // A fresh host for each line keeps one case's scene change or events out of the next.
        FakeHost host;
        const Played r = play(c.line, host);
        EXPECT_EQ(r.failure, c.failure) << c.line;
    }
}

TEST(Script, AFailureStopsTheRestOfTheScript) {
    FakeHost host;
    const Played r = play("expect-scene Other\nscreenshot never.png\n", host);
    EXPECT_FALSE(r.failure.empty());
    // The failed expectation ends the run before the screenshot line reaches the host.
    EXPECT_TRUE(r.events.empty());
}

TEST(Script, ParseErrorsNameFileAndLine) {
    const auto parsed = parseScript(
        "wait\nfly 3\nframes -1\nmouse 5 1 1\nsim store\n\n# ok\nframes 2\ntap 4\ntap x 1\n",
        "s.txt");
    EXPECT_EQ(parsed.errors, (std::vector<std::string>{
                                 "s.txt:1: 'wait' needs 1 argument",
                                 "s.txt:2: unknown command 'fly'",
                                 "s.txt:3: bad arguments for 'frames'",
                                 "s.txt:4: bad arguments for 'mouse'",
                                 "s.txt:5: 'sim' needs 3 arguments",
                                 "s.txt:9: 'tap' needs 2 arguments",
                                 "s.txt:10: bad arguments for 'tap'",
                             }));
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].line, 8);
}

// The program ends (a quit, a frame limit) after `frames` frames: lines left unplayed fail the
// script at the line cut short; a quit on the last line, or a last press still held, do not.
TEST(Script, EndingBeforeTheLastLineFailsAtTheLineCutShort) {
    struct Case {
        const char* script;
        int frames;
        const char* failure;  // empty: passes
    };
    const Case cases[] = {
        {"quit\nexpect-scene LevelScreen\n", 1,
         "t.txt:2: expect-scene LevelScreen: the program ended before the script did"},
        {"frames 5\nexpect-scene LevelScreen\n", 2,
         "t.txt:1: frames 5: the program ended before the script did"},
        {"wait 1\n", 3, "t.txt:1: wait 1: the program ended before the script did"},
        {"expect-scene LevelScreen\nquit\n", 1, ""},
        {"press SPACE\n", 1, ""},
        {"frames 2\n", 3, ""},
    };
    for (const auto& c : cases) {
        FakeHost host;
        auto parsed = parseScript(c.script, "t.txt");
        ASSERT_TRUE(parsed.errors.empty()) << c.script;
        ScriptRunner runner(parsed.commands, "t.txt", host);
        for (int f = 1; f <= c.frames; ++f) {
            host.frame = f;
            runner.beginFrame(0.1f);
        }
        // Tells the runner that no more frames will come. It turns unplayed lines into a failure
        // and leaves a completed script as it is.
        runner.endedEarly();
        EXPECT_EQ(runner.failure(), c.failure) << c.script;
    }
    FakeHost host;
    EXPECT_EQ(play("quit\n", host).events, (std::vector<std::string>{"1:quit"}));
    EXPECT_EQ(parseScript("quit now\n", "q.txt").errors,
              (std::vector<std::string>{"q.txt:1: 'quit' takes no arguments"}));
}

TEST(Script, FramesAndWaitsCountRealFrames) {
    FakeHost host;
    // The frame in which a command starts is not counted: frames 3 starts in frame 1, counts
    // frames 2, 3 and 4, and the screenshot follows within frame 4.
    EXPECT_EQ(play("frames 3\nscreenshot x.png\n", host).events,
              (std::vector<std::string>{"4:shot x.png"}));
    FakeHost host2;
    // At 0.25 s a frame, a wait of 1 s starting in frame 1 is filled by frames 2 to 5, so the next
    // command runs in frame 5.
    EXPECT_EQ(play("wait 1\nscreenshot y.png\n", host2, 0.25f).events,
              (std::vector<std::string>{"5:shot y.png"}));
}

}  // namespace
}  // namespace altar

namespace altar {
namespace {

// Unlike mouse, which releases by itself in the next frame, mousedown keeps the button held until
// a mouseup, so moves in between act as a drag. The drag command spreads the same steps over four
// frames: from 100,50 to 300,250 the halfway point is 200,150.
TEST(Script, HeldPressesAndDragsStepFrameByFrame) {
    FakeHost host;
    const Played r = play(
        "mousedown 0 10 20\n"
        "move 30 40\n"
        "mouseup 0\n"
        "drag Canvas/Play 300 250\n"
        "screenshot a.png\n",
        host);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    const std::vector<std::string> expected{
        "1:move 10,20",
        "1:mouse0 down",
        "2:move 30,40",
        "2:mouse0 up",
        // the drag: press on the element, half way, all the way, let go
        "3:move 100,50",
        "3:mouse0 down",
        "4:move 200,150",
        "5:move 300,250",
        "6:mouse0 up",
        "7:shot a.png",
    };
    EXPECT_EQ(r.events, expected);

    FakeHost other;
    // The start point is looked up before anything is pressed, so a hidden element fails with the
    // host's reason, as it does for click.
    EXPECT_EQ(play("drag Canvas/Hidden 1 2\n", other).failure,
              "t.txt:1: drag Canvas/Hidden: not shown");
    const auto parsed = parseScript("mousedown 4 1 1\nmouseup x\ndrag A 1\n", "s.txt");
    EXPECT_EQ(parsed.errors, (std::vector<std::string>{
                                 "s.txt:1: bad arguments for 'mousedown'",
                                 "s.txt:2: bad arguments for 'mouseup'",
                                 "s.txt:3: 'drag' needs 3 arguments",
                             }));
}

}  // namespace
}  // namespace altar

namespace altar {
namespace {

// Compares the field's value as text, so the expected value has to be written the way the host
// prints it, such as 0.5.
TEST(Script, ExpectFieldComparesTheDumpedValue) {
    FakeHost host;
    EXPECT_EQ(play("expect-field Audio AudioSource.pitch 0.5\n"
                   "expect-field Stages MultiStageHandler.stage 2\n",
                   host)
                  .failure,
              "");
    FakeHost other;
    EXPECT_EQ(play("expect-field Audio AudioSource.pitch 1\n", other).failure,
              "t.txt:1: expect-field Audio: expected AudioSource.pitch '1', found '0.5'");
    FakeHost third;
    EXPECT_EQ(play("expect-field Audio AudioSource.volume 1\n", third).failure,
              "t.txt:1: expect-field Audio: expected AudioSource.volume '1', found no such field");
    // The second argument needs a component and a field joined by a dot. Without the dot the line
    // is refused while parsing, before any host is asked.
    const auto parsed = parseScript("expect-field Audio pitch 1\n", "s.txt");
    EXPECT_EQ(parsed.errors,
              (std::vector<std::string>{"s.txt:1: bad arguments for 'expect-field'"}));
}

TEST(Script, ExpectMixerReadsTheLiveDecibels) {
    FakeHost host;
    // The host holds -80.004 for MusicVolume, so this line passes only because the comparison
    // allows a small difference.
    EXPECT_EQ(play("expect-mixer Audio/Mixer MusicVolume -80\n"
                   "expect-mixer Audio/Mixer NotesVolume -3.5\n",
                   host)
                  .failure,
              "");
    struct Case {
        const char* script;
        const char* failure;
    };
    // An unknown mixer and an unknown parameter read the same in the failure text, because the
    // host answers both with no value.
    const Case cases[] = {
        {"expect-mixer Audio/Mixer NotesVolume 0\n",
         "t.txt:1: expect-mixer Audio/Mixer: expected NotesVolume 0 dB, found -3.5 dB"},
        {"expect-mixer Audio/Mixer Cutoff 0\n",
         "t.txt:1: expect-mixer Audio/Mixer: expected Cutoff 0 dB, found no such mixer parameter"},
        {"expect-mixer Audio/Other MusicVolume -80\n",
         "t.txt:1: expect-mixer Audio/Other: expected MusicVolume -80 dB, found no such mixer "
         "parameter"},
    };
    for (const Case& c : cases) {
        FakeHost fresh;
        EXPECT_EQ(play(c.script, fresh).failure, c.failure) << c.script;
    }
    // The decibels must be present and must be a number. Both mistakes are caught by the parser,
    // so such a script does not start.
    for (const char* bad : {"expect-mixer Audio/Mixer MusicVolume loud\n",
                            "expect-mixer Audio/Mixer MusicVolume\n"}) {
        EXPECT_FALSE(parseScript(bad, "s.txt").errors.empty()) << bad;
    }
}

}  // namespace
}  // namespace altar
