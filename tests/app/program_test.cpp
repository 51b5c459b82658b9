// Runs the real program as a player's machine would, headless, and checks what it did.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/program_version.h"
#include "support/files.h"
#include "support/game_world.h"

namespace {

using altar::testing::Outcome;
using altar::testing::readFile;
using altar::testing::writeFile;

using altar::contentFolderBeside;
using altar::kProgramVersion;
using altar::testing::TempFolder;

class ProgramTest : public ::testing::Test {
  protected:
    TempFolder tmp;

    Outcome run(const std::string& args) {
        const auto out = tmp.path() / "output.txt";
        const std::string command = std::string("'") + ALTARCRAFT_BINARY +
                                    "' --headless --content '" + PROGRAM_FIXTURES + "/content' " +
                                    args + " > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readFile(out)};
    }
    std::string script(const std::string& name, const std::string& text) {
        const auto p = tmp.path() / name;
        writeFile(p, text);
        return "'" + p.string() + "'";
    }
    std::string dir(const std::string& name) { return "'" + (tmp.path() / name).string() + "'"; }
};

TEST_F(ProgramTest, AScriptPlaysEveryKindOfCommandAgainstTheRealGame) {
    const auto s = script("ok.txt",
                          "# a tour of the commands\n"
                          "expect-scene Main\n"
                          "expect-text Canvas/Title Sandbox\n"
                          "expect-active Canvas/Hidden false\n"
                          "expect-active Canvas/Switch true\n"
                          "move 10 10\n"
                          "press SPACE\n"
                          "keydown LEFTSHIFT\n"
                          "keyup LEFTSHIFT\n"
                          "mouse 1 20 20\n"
                          "scroll 1\n"
                          "frames 3\n"
                          "wait 0.25\n"
                          "click Canvas/Switch\n"
                          "frames 1\n"
                          "screenshot shot.png\n"
                          "dump after-click.json\n"
                          "expect-file prefs.sqlite\n"
                          "scene Second\n"
                          "expect-scene Second\n"
                          "expect-text Canvas/Title Second\n"
                          "quit\n");
    const Outcome r = run("--script " + s + " --data-dir " + dir("data") + " --screenshot-dir " +
                          dir("shots") + " --fixed-dt 0.02");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A dump's path is relative to the data folder and cannot leave it.
    EXPECT_NE(readFile(tmp.path() / "data" / "after-click.json").find("\"isOn\": true"),
              std::string::npos);

    // The screenshot is a PNG of the frame's size.
    const std::string png = readFile(tmp.path() / "shots" / "shot.png");
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) |
               (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) |
               static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), 960u);
    EXPECT_EQ(be32(20), 540u);
}

TEST_F(ProgramTest, TheClickRanTheButtonsAuthoredCall) {
    // A dump's file name is relative to the data folder.
    const auto s = script("click.txt", "click Canvas/Switch\nframes 1\ndump d.json\n");
    ASSERT_EQ(run("--script " + s + " --data-dir " + dir("data")).exitCode, 0);
    const std::string dump = readFile(tmp.path() / "data" / "d.json");
    EXPECT_NE(dump.find("\"isOn\": true"), std::string::npos);
}

TEST_F(ProgramTest, AFailingExpectationEndsTheRunWithItsLineExpectedAndFound) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nexpect-text Canvas/Title Nothing\n",
         "s.txt:2: expect-text Canvas/Title: expected 'Nothing', found 'Sandbox'"},
        {"expect-scene Second\n", "s.txt:1: expect-scene Second: expected 'Second', found 'Main'"},
        {"expect-active Canvas/Hidden true\n",
         "s.txt:1: expect-active Canvas/Hidden: expected true, found false"},
        {"expect-pref level 3\n", "s.txt:1: expect-pref level: expected '3', found no value"},
        {"expect-log Nobody said this\n",
         "s.txt:1: expect-log Nobody said this: expected the log line 'Nobody said this', found "
         "none"},
        {"expect-file Saves/save_1.txt\n",
         "s.txt:1: expect-file Saves/save_1.txt: expected the file, found none"},
        {"click Canvas/Hidden\n", "s.txt:1: click Canvas/Hidden: not shown (inactive)"},
        {"click Canvas/Locked\n", "s.txt:1: click Canvas/Locked: not clickable (not interactable)"},
        {"screenshot ../escape.png\n", "s.txt:1: screenshot ../escape.png: refused as a file name"},
        // The program quits while lines are left: the first line it never played fails.
        {"quit\nexpect-scene Main\n",
         "s.txt:2: expect-scene Main: the program ended before the script did"},
    };
    for (const auto& c : cases) {
        const Outcome r =
            run("--script " + script("s.txt", c.script) + " --data-dir " + dir("data"));
        EXPECT_EQ(r.exitCode, 1) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << "\n" << r.output;
    }
}

TEST_F(ProgramTest, UsageAndContentErrorsExitWithTwo) {
    EXPECT_EQ(run("--no-such-flag").exitCode, 2);
    EXPECT_EQ(run("--script " + script("bad.txt", "jump 3\n")).exitCode, 2);
    EXPECT_EQ(run("--scene Nowhere --frames 1 --data-dir " + dir("data")).exitCode, 2);

    // A broken copy of the content fails the check with a line naming file, object and field.
    const auto broken = tmp.path() / "broken";
    std::filesystem::copy(std::string(PROGRAM_FIXTURES) + "/content", broken,
                          std::filesystem::copy_options::recursive);
    std::string scene = readFile(broken / "scenes" / "Main.json");
    scene.replace(scene.find("\"fontSize\": 32"), 14, "\"fontSize\": \"big\"");
    writeFile(broken / "scenes" / "Main.json", scene);
    const Outcome ok = run("--check-content");
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    const Outcome bad = run("--check-content '" + broken.string() + "'");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("Main.json: Canvas/Title: Text.fontSize"), std::string::npos)
        << bad.output;
}

TEST_F(ProgramTest, VersionPrintsTheProgramsVersionAndStops) {
    const Outcome v = run("--version");
    EXPECT_EQ(v.exitCode, 0);
    EXPECT_EQ(v.output, std::string("altarcraft ") + kProgramVersion + "\n");
}

// Without --content the program looks beside itself: the installed layout first, then the
// content folder next to a build folder; with neither it keeps ./content.
TEST(ContentFolder, WithoutTheFlagItIsFoundRelativeToTheProgram) {
    TempFolder tmp("content-beside");
    auto withBuildList = [](const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        writeFile(folder / "build.json", R"({"scenes": []})");
    };
    const auto installed = tmp.path() / "usr";
    withBuildList(installed / "share" / "altarcraft" / "content");
    withBuildList(installed / "content");
    EXPECT_EQ(contentFolderBeside(installed / "bin" / "altarcraft"),
              installed / "share" / "altarcraft" / "content");

    const auto tree = tmp.path() / "tree";
    withBuildList(tree / "content");
    std::filesystem::create_directories(tree / "content" / "sub");  // no build list of its own
    EXPECT_EQ(contentFolderBeside(tree / "build" / "altarcraft"), tree / "content");

    // A folder named content without a build list is not content.
    std::filesystem::create_directories(tmp.path() / "empty" / "content");
    EXPECT_EQ(contentFolderBeside(tmp.path() / "empty" / "bin" / "altarcraft"), "content");
    EXPECT_EQ(contentFolderBeside({}), "content");
}

TEST_F(ProgramTest, AReplayEndsInExactlyTheRecordedState) {
    const auto s = script("play.txt",
                          "frames 5\nclick Canvas/Switch\nmouse 0 480 300\nscroll -2\npress SPACE\n"
                          "wait 1.5\n");
    const auto rec = tmp.path() / "run.rec";
    const Outcome recorded =
        run("--script " + s + " --record '" + rec.string() + "' --dump " + dir("recorded.json") +
            " --data-dir " + dir("data1") + " --seed 9");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const Outcome replayed = run("--replay '" + rec.string() + "' --dump " + dir("replayed.json") +
                                 " --data-dir " + dir("data2"));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    const std::string a = readFile(tmp.path() / "recorded.json");
    const std::string b = readFile(tmp.path() / "replayed.json");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(readFile(rec).find("event"), std::string::npos);
}

// On the shipped map: the coin button, the main manager's screenshot key and the summary.
TEST_F(ProgramTest, TheSummaryShowsTheCoinsBeforeAndAfterAndTheNewestSaveByNumber) {
    // Saves numbered past 9, so a name-ordered pick ("save_9" after "save_10") shows up.
    const auto saves = tmp.path() / "data" / "Saves";
    std::filesystem::create_directories(saves);
    const std::string record = R"({"itemList":[],"savedPart":[],"savedPartRs":[],)"
                               R"("savedResourceNodeSOList":[],"savedNodePoints":0})";
    for (int n = 1; n <= 10; ++n) {
        writeFile(saves / ("save_" + std::to_string(n) + ".txt"), record);
    }
    const auto s =
        script("coins.txt",
               "frames 3\npress F1\nclick Canvas/Dev/AddCoins\nframes 2\npress P\nframes 2\n");
    const auto out = tmp.path() / "summary.txt";
    const std::string command = std::string("'") + ALTARCRAFT_BINARY +
                                "' --headless --fixed-dt 0.02 --content '" + SHIPPED_CONTENT +
                                "' --data-dir " + dir("data") + " --screenshot-dir " +
                                dir("shots") + " --script " + s + " > '" + out.string() + "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << readFile(out);
    const std::string output = readFile(out);
    int newest = 0;
    for (const auto& e : std::filesystem::directory_iterator(saves)) {
        const std::string name = e.path().stem().string();  // save_N
        newest = std::max(newest, std::stoi(name.substr(5)));
    }
    ASSERT_GE(newest, 10);
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "shots" / "SomeMain.png")) << output;
    EXPECT_NE(output.find("coins 0 -> 500, save Saves/save_" + std::to_string(newest) + ".txt"),
              std::string::npos)
        << output;
}

// Every line the game logs also lands in the log file of its data folder, in order, with its
// level; here, a new player's first frames on the shipped map. Each run writes a log file of its
// own; every line carries the clock's time (here the given start, so the lines are the same run
// after run) and the raw records are debug lines, which the console does not show.
TEST_F(ProgramTest, TheLogFileInTheDataFolderHoldsTheRunsLines) {
    const auto s = script("first.txt", "frames 3\n");
    const auto out = tmp.path() / "first-run.txt";
    const std::string command =
        std::string("'") + ALTARCRAFT_BINARY +
        "' --headless --fixed-dt 0.02 --clock-start 63900000000 --content '" + SHIPPED_CONTENT +
        "' --data-dir " + dir("data") + " --script " + s + " > '" + out.string() + "' 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << readFile(out);
    const std::string firstRun = readFile(tmp.path() / "data" / "Logs" / "altarcraft_1.log");
    EXPECT_EQ(firstRun,
              // The services' start: the achievements record, then the first day's reward.
              R"(2025-11-29 08:00:00.000 [debug] {"useAchievements":true,"achievements":[)"
              R"({"name":"First fall","achievementId":"CgkI9sWq2YcXEAIQAQ","progress":0,)"
              R"("maxProgress":1,"syncedWithGameService":false},)"
              R"({"name":"Clumsy hero","achievementId":"CgkI9sWq2YcXEAIQAg","progress":0,)"
              R"("maxProgress":5,"syncedWithGameService":false},)"
              R"({"name":"Master crafter","achievementId":"CgkI9sWq2YcXEAIQAw","progress":0,)"
              R"("maxProgress":25,"syncedWithGameService":false}]})"
              "\n"
              // The ad control's first scene load.
              "2025-11-29 08:00:00.000 [info] Re-Initializing...LevelScreen\n"
              "2025-11-29 08:00:00.000 [info] You are getting reward for day: 1\n"
              "2025-11-29 08:00:00.000 [info] 50 igc_coin currency added in daily reward\n"
              // The map's saves, with the main manager's start between them.
              "2025-11-29 08:00:00.000 [info] No save\n"
              "2025-11-29 08:00:00.000 [info] Loaded main\n"
              "2025-11-29 08:00:00.000 [warning] Not ready.\n"
              "2025-11-29 08:00:00.000 [info] no saves\n"
              R"(2025-11-29 08:00:00.000 [debug] {"itemList":[{"itemType":0,"amount":1,)"
              R"("slug":"","wearType":"","itemPrefab":null,"ItemID":0,)"
              R"("itemDataSO":"ItemSO/Apple","itemDataStr":"Apple"}],)"
              R"("savedPart":[],"savedPartRs":[],"savedResourceNodeSOList":[],"savedNodePoints":0})"
              "\n"
              // The skill page's level point record: its points, then its holder taking them.
              "2025-11-29 08:00:00.000 [info] 0\n"
              "2025-11-29 08:00:00.000 [info] saved 1 point(s)\n"
              // The ad manager's start on the simulated network.
              "2025-11-29 08:00:00.000 [info] AdManager.Initialize\n"
              "2025-11-29 08:00:00.000 [info] AdapterAdMob.Initialize\n"
              "2025-11-29 08:00:00.059 [info] AdapterAdMob.OnConsentInfoUpdated: ConsentError=\n");
    const std::string console = readFile(out);
    EXPECT_EQ(console.find("itemList"), std::string::npos) << console;
    EXPECT_NE(console.find("[info] No save\n"), std::string::npos) << console;

    // The next run starts a file of its own and leaves the first one as it was.
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << readFile(out);
    EXPECT_TRUE(std::filesystem::exists(tmp.path() / "data" / "Logs" / "altarcraft_2.log"));
    EXPECT_EQ(readFile(tmp.path() / "data" / "Logs" / "altarcraft_1.log"), firstRun);
}

// The default headless job plays as a new player in a folder of its own: it passes again on
// a second run and never touches the player's saves.
TEST_F(ProgramTest, TheDefaultTourPlaysAgainAndLeavesThePlayersProgressAlone) {
    const auto home = tmp.path() / "xdg";
    const auto playerSave = home / "altarcraft" / "Saves" / "save_1.txt";
    std::filesystem::create_directories(playerSave.parent_path());
    writeFile(playerSave, "the player's own progress");
    const auto out = tmp.path() / "tour.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME='" +
                                home.string() + "' '" + ALTARCRAFT_BINARY + "' --content '" +
                                SHIPPED_CONTENT + "' > '" + out.string() + "' 2>&1";
    for (int run = 1; run <= 2; ++run) {
        ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << "run " << run << "\n"
                                                                << readFile(out);
        EXPECT_NE(readFile(out).find("coins 0 -> 50"), std::string::npos) << readFile(out);
    }
    EXPECT_EQ(readFile(playerSave), "the player's own progress");
    EXPECT_FALSE(std::filesystem::exists(home / "altarcraft" / "Saves" / "save_2.txt"));
}

}  // namespace
