// The flight recorder: every run of the real program records itself into the data folder, a
// run killed at any moment replays to where its recording stops, and recordings that do not
// fit this program and content, or are damaged, are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/temp_folder.h"

namespace {

using altar::testing::Outcome;
using altar::testing::readFile;
using altar::testing::writeFile;

namespace fs = std::filesystem;
using altar::testing::TempFolder;

// The frame count of the program's summary line ("altarcraft: 412 frames, ...").
long framesPlayed(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("altarcraft: (\\d+) frames")) ? std::stol(m[1])
                                                                                 : -1;
}

// The frame of the last "block N" line of a recording, or -1.
long lastBlock(const std::string& recording) {
    const auto at = recording.rfind("\nblock ");
    return at == std::string::npos ? -1 : std::atol(recording.c_str() + at + 7);
}

class FlightRecorderTest : public ::testing::Test {
  protected:
    TempFolder tmp{"flight"};
    std::string content = std::string(PROGRAM_FIXTURES) + "/content";
    long madeFrames = -1;  // of the last made recording

    fs::path at(const std::string& name) const { return tmp.path() / name; }
    std::string quoted(const std::string& name) const { return "'" + at(name).string() + "'"; }

    Outcome run(const std::string& args) {
        const auto out = at("output.txt");
        const std::string command = std::string("'") + ALTARCRAFT_BINARY +
                                    "' --headless --fixed-dt 0.02 --content '" + content + "' " +
                                    args + " > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readFile(out)};
    }
    std::string script(const std::string& name, const std::string& text) {
        writeFile(at(name), text);
        return quoted(name);
    }
    fs::path recordings(const std::string& data) const { return at(data) / "Recordings"; }
    std::vector<std::string> recordingNames(const std::string& data) const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(recordings(data), ec)) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // A whole recording of a short run with input, made by the program itself.
    std::string madeRecording() {
        const auto s = script("rec.txt", "frames 3\nclick Canvas/Switch\nmove 40 50\nframes 70\n");
        const Outcome r = run("--script " + s + " --data-dir " + quoted("made"));
        EXPECT_EQ(r.exitCode, 0) << r.output;
        madeFrames = framesPlayed(r.output);
        return readFile(recordings("made") / "session_1.rec");
    }
};

// The decisive case: a run killed with SIGKILL mid-level leaves a recording that replays to
// exactly the state a clean run of the same script has at the recording's last frame.
TEST_F(FlightRecorderTest, AKilledRunReplaysToTheStateOfACleanRunStoppedAtItsLastFrame) {
    content = SHIPPED_CONTENT;
    const auto s = script("level.txt",
                          "frames 5\nmouse 0 258 195\nframes 3\n"
                          "click PopupCanvas/IntroPopup/Panel/PlayButton\nwait 3.3\n"
                          "mouse 0 620 205\nframes 2\npress B\nmouse 0 660 195\nframes 2\n"
                          "press B\nmouse 0 700 205\nframes 2\nmove 480 330\n"
                          "scroll 1\nframes 40\nscroll -1\nmove 300 200\nframes 1500\n");
    const auto data = at("killed");
    const std::string file = (data / "Recordings" / "session_1.rec").string();
    constexpr long kKillAfter = 260;  // past the placements, well before the script's end

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string out = at("killed-output.txt").string();
        std::freopen(out.c_str(), "w", stdout);
        std::freopen(out.c_str(), "a", stderr);
        const std::string levelScript = at("level.txt").string(), dataDir = data.string();
        execl(ALTARCRAFT_BINARY, ALTARCRAFT_BINARY, "--headless", "--fixed-dt", "0.02", "--seed",
              "5", "--content", content.c_str(), "--data-dir", dataDir.c_str(), "--script",
              levelScript.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lastBlock(readFile(file)) < kKillAfter && std::chrono::steady_clock::now() < deadline &&
           !(ended = waitpid(child, &status, WNOHANG) == child)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed\n"
                                     << readFile(at("killed-output.txt"));
    ASSERT_EQ(readFile(file).find("\nend "), std::string::npos);

    const Outcome replayed = run("--replay '" + file + "' --dump " + quoted("replayed.json") +
                                 " --data-dir " + quoted("replay-data"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("ended without marking its recording complete"),
              std::string::npos)
        << replayed.output;
    const long frames = framesPlayed(replayed.output);
    ASSERT_GE(frames, kKillAfter) << replayed.output;

    const Outcome clean =
        run("--script " + s + " --seed 5 --frames " + std::to_string(frames) + " --dump " +
            quoted("clean.json") + " --data-dir " + quoted("clean-data") + " --no-flight-recorder");
    ASSERT_EQ(clean.exitCode, 0) << clean.output;
    ASSERT_EQ(framesPlayed(clean.output), frames);
    const std::string a = readFile(at("replayed.json")), b = readFile(at("clean.json"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replay's dump differs from the clean run's at frame " << frames;

    // The next start keeps the killed run's recording under a name that says so and says so
    // once; the start after that says nothing more.
    const Outcome next = run("--frames 1 --data-dir '" + data.string() + "'");
    const std::string kept = (data / "Recordings" / "session_1-incomplete.rec").string();
    EXPECT_NE(
        next.output.find("The last session ended unexpectedly; its replay is kept in " + kept),
        std::string::npos)
        << next.output;
    EXPECT_TRUE(fs::exists(kept));
    const Outcome after = run("--frames 1 --data-dir '" + data.string() + "'");
    EXPECT_EQ(after.output.find("ended unexpectedly"), std::string::npos) << after.output;
    EXPECT_TRUE(fs::exists(kept));
}

TEST_F(FlightRecorderTest, EveryRunRecordsItselfAndTheNewestTenAreKept) {
    const std::string whole = madeRecording();
    EXPECT_EQ(whole.rfind("altarcraft-recording 2\nversion ", 0), 0u) << whole;
    EXPECT_NE(whole.find("event 4 mouse down 0"), std::string::npos) << whole;
    EXPECT_NE(whole.find("\nend " + std::to_string(madeFrames) + "\n"), std::string::npos) << whole;

    // An unfinished recording among them counts as one of the ten.
    fs::create_directories(recordings("many"));
    writeFile(recordings("many") / "session_1.rec", whole.substr(0, whole.find("\nend ") + 1));
    for (int i = 0; i < 11; ++i) {
        ASSERT_EQ(run("--frames 2 --data-dir " + quoted("many")).exitCode, 0);
    }
    std::vector<std::string> expected;
    for (int n = 3; n <= 12; ++n) {
        expected.push_back("session_" + std::to_string(n) + ".rec");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(recordingNames("many"), expected);

    ASSERT_EQ(run("--frames 2 --no-flight-recorder --data-dir " + quoted("off")).exitCode, 0);
    EXPECT_FALSE(fs::exists(recordings("off")));
}

TEST_F(FlightRecorderTest, ARecordingOfOtherContentOrAnotherVersionPlaysOnlyWhenForced) {
    const std::string whole = madeRecording();
    writeFile(at("ok.rec"), whole);
    std::string otherVersion = whole;
    otherVersion.replace(otherVersion.find("version 0.1.0"), 13, "version 0.0.9");
    writeFile(at("version.rec"), otherVersion);
    // Content that differs in one byte of one file.
    fs::copy(content, at("changed"), fs::copy_options::recursive);
    std::string scene = readFile(at("changed") / "scenes" / "Second.json");
    scene.replace(scene.find("Second"), 6, "Secord");
    writeFile(at("changed") / "scenes" / "Second.json", scene);

    struct Case {
        const char* recording;
        std::string contentDir;
        const char* reason;
    };
    const Case cases[] = {
        {"version.rec", content, "recorded by version 0.0.9 (this is 0.1.0)"},
        {"ok.rec", at("changed").string(), "recorded with other content (hash "},
    };
    for (const auto& c : cases) {
        content = c.contentDir;
        const std::string replay = "--replay " + quoted(c.recording) + " --data-dir " +
                                   quoted(std::string("d-") + c.recording);
        const Outcome refused = run(replay);
        EXPECT_EQ(refused.exitCode, 2) << refused.output;
        EXPECT_NE(refused.output.find(c.reason), std::string::npos) << refused.output;
        EXPECT_NE(refused.output.find("; --force replays it anyway\n"), std::string::npos);
        EXPECT_EQ(framesPlayed(refused.output), -1) << "refused, yet played";
        const Outcome forced = run(replay + " --force");
        EXPECT_EQ(forced.exitCode, 0) << forced.output;
        EXPECT_NE(forced.output.find("warning: "), std::string::npos) << forced.output;
        EXPECT_EQ(framesPlayed(forced.output), madeFrames) << forced.output;
    }
    content = std::string(PROGRAM_FIXTURES) + "/content";
    EXPECT_EQ(run("--replay " + quoted("ok.rec") + " --data-dir " + quoted("d-same")).exitCode, 0);

    // Without --data-dir a replay plays in a fresh folder of its own, not in the player's.
    const auto home = at("xdg");
    fs::create_directories(home / "altarcraft" / "Saves");
    writeFile(home / "altarcraft" / "Saves" / "save_1.txt", "the player's own progress");
    const std::string command = "XDG_DATA_HOME='" + home.string() + "' '" + ALTARCRAFT_BINARY +
                                "' --headless --content '" + content + "' --replay " +
                                quoted("ok.rec") + " > /dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_EQ(readFile(home / "altarcraft" / "Saves" / "save_1.txt"), "the player's own progress");
    EXPECT_TRUE(fs::exists(home / "altarcraft" / "replay-run" / "Logs" / "altarcraft_1.log"));
    EXPECT_FALSE(fs::exists(home / "altarcraft" / "Recordings"));
}

// A run cut off while writing leaves a last block without its block line, maybe ending in
// half a line: the replay plays the whole blocks and lands where a clean run of that many
// frames does.
TEST_F(FlightRecorderTest, ATruncatedLastBlockIsIgnored) {
    const std::string whole = madeRecording();
    const long lastWhole = lastBlock(whole);
    ASSERT_GT(lastWhole, 4);
    const std::size_t cut = whole.rfind("\nframe ") + 9;  // inside the last frame line
    writeFile(at("cut.rec"), whole.substr(0, cut));
    const Outcome replayed = run("--replay " + quoted("cut.rec") + " --dump " + quoted("cut.json") +
                                 " --data-dir " + quoted("d1"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(framesPlayed(replayed.output), lastWhole) << replayed.output;

    const auto s = script("rec.txt", "frames 3\nclick Canvas/Switch\nmove 40 50\nframes 70\n");
    const Outcome clean = run("--script " + s + " --frames " + std::to_string(lastWhole) +
                              " --dump " + quoted("clean.json") + " --data-dir " + quoted("d2"));
    ASSERT_EQ(clean.exitCode, 0) << clean.output;
    EXPECT_EQ(readFile(at("cut.json")), readFile(at("clean.json")));
}

// Every number of a recording comes from outside: it is in its range or the recording is
// refused with the line and the reason, exit 2, nothing played.
TEST_F(FlightRecorderTest, ADamagedRecordingIsRefusedWithItsLineAndReason) {
    const std::string whole = madeRecording();
    const std::string header = whole.substr(0, whole.find("block 0\n") + 8);
    const std::size_t headerLines =
        static_cast<std::size_t>(std::count(header.begin(), header.end(), '\n'));
    auto line = [&](std::size_t n) { return "line " + std::to_string(headerLines + n) + ": "; };
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {header + "frame 1 1e66\nend 1\n", line(1) + "frame time not a number from 0 to 0.25"},
        {header + "frame 1 -0.5\nend 1\n", line(1) + "frame time not a number from 0 to 0.25"},
        {header + "frame 1 nan\nend 1\n", line(1) + "frame time not a number from 0 to 0.25"},
        {header + "frame 1 0.3\nend 1\n", line(1) + "frame time not a number from 0 to 0.25"},
        {header + "frame 2 0.02\nend 1\n", line(1) + "frame out of order"},
        {header + "frame 1 0.02\nevent 2 key down SPACE\nend 1\n",
         line(3) + "events past the last frame"},
        {header + "frame 1 0.02\nevent 9 key down SPACE\nend 1\n",
         line(2) + "event not for the coming frame"},
        {header + "event 1 mouse move nan 4\nframe 1 0.02\nend 1\n", line(1) + "bad event"},
        {header + "event 1 mouse move 1e30 4\nframe 1 0.02\nend 1\n", line(1) + "bad event"},
        {header + "frame 1 0.02\nend 1\nframe 2 0.02\n", line(3) + "text after the end line"},
        {header + "frame 1 0.02\nend 2\n", line(2) + "frame count does not match"},
        // Damage before a later block is not a cut-off end.
        {header + "frame 1 zz\nblock 1\nframe 2 0.02\n",
         line(1) + "frame time not a number from 0 to 0.25"},
        {"altarcraft-recording 2\nversion 0.1.0\nframe 1 0.02\n",
         "line 3: the header is incomplete before 'frame'"},
        {"altarcraft-recording 2\nversion 0.1.0\nseed 99999999999999999999\n", "line 3: bad seed"},
        {"altarcraft-recording 2\nversion 0.1.0\nclock -5\n", "line 3: clock start out of range"},
        {"altarcraft-recording 1\nseed 7\n", "line 1: a recording of another format"},
        {"hello\n", "line 1: not an altarcraft recording"},
        {"", "empty file"},
    };
    for (const auto& c : cases) {
        writeFile(at("bad.rec"), c.text);
        const Outcome r = run("--replay " + quoted("bad.rec") + " --data-dir " + quoted("d"));
        EXPECT_EQ(r.exitCode, 2) << c.text << r.output;
        EXPECT_NE(r.output.find("bad.rec: not a usable recording: " + c.message), std::string::npos)
            << c.text << "\n"
            << r.output;
    }
    // The largest seed the program takes is written and read back.
    const Outcome big = run("--frames 1 --seed 18446744073709551615 --record " + quoted("big.rec") +
                            " --data-dir " + quoted("d3"));
    ASSERT_EQ(big.exitCode, 0) << big.output;
    EXPECT_EQ(run("--replay " + quoted("big.rec") + " --data-dir " + quoted("d4")).exitCode, 0);
}

// In a window (SDL's dummy video driver stands in for a display) the notice is also a toast;
// the run's recording says when it showed, so its replay ends with the toast on screen too.
TEST_F(FlightRecorderTest, InAWindowTheCrashNoticeIsAlsoAToastThatTheReplayShows) {
    content = SHIPPED_CONTENT;
    ASSERT_EQ(run("--frames 30 --data-dir " + quoted("first")).exitCode, 0);
    const std::string whole = readFile(recordings("first") / "session_1.rec");
    fs::create_directories(recordings("window"));
    writeFile(recordings("window") / "session_1.rec", whole.substr(0, whole.find("\nend ") + 1));

    const auto out = at("window.txt");
    // Under the leak checker, the session bus library's own buffer is not counted.
    const std::string command = "LSAN_OPTIONS=suppressions='" + std::string(PROGRAM_FIXTURES) +
                                "/lsan_window.supp' DISPLAY=:0 SDL_VIDEODRIVER=dummy "
                                "SDL_AUDIODRIVER=dummy '" +
                                std::string(ALTARCRAFT_BINARY) + "' --fixed-dt 0.02 --content '" +
                                content + "' --frames 30 --data-dir " + quoted("window") +
                                " --dump " + quoted("window.json") + " > '" + out.string() +
                                "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << readFile(out);
    const std::string toast = "The last session ended unexpectedly; its replay is kept";
    EXPECT_NE(readFile(at("window.json")).find(toast), std::string::npos);
    const std::string shown = readFile(recordings("window") / "session_2.rec");
    EXPECT_NE(shown.find("\nnotice 0\n"), std::string::npos) << shown;

    const Outcome replayed =
        run("--replay '" + (recordings("window") / "session_2.rec").string() + "' --dump " +
            quoted("replayed.json") + " --data-dir " + quoted("replay-data"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(readFile(at("replayed.json")), readFile(at("window.json")));
}

}  // namespace
