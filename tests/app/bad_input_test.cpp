// Outside text the program reads (content, flags, scripts, saves) that is wrong in a way a
// parser could stumble over: each case must end with its clear error line and exit code,
// never a crash, a wrapped number or a file outside the data folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "support/files.h"
#include "support/temp_folder.h"

namespace {

using altar::testing::Outcome;
using altar::testing::readFile;
using altar::testing::writeFile;

namespace fs = std::filesystem;
using altar::testing::TempFolder;

// Replaces the first occurrence only. The assertion catches a fixture whose text no longer
// contains the pattern, which would otherwise leave the file unspoiled; it returns from this
// helper, not from the calling test.
void replaceIn(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = readFile(p);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    writeFile(p, text);
}

// A scene whose one object has `depth` levels of children below it.
std::string nestedScene(int depth) {
    // Both halves grow in step so the brackets balance. Depth 1 gives one "n" whose children array
    // holds the leaf; each further level adds one object and one array to the JSON nesting.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

// Runs the real program as a child process and judges it by exit code and printed text. Everything
// a test writes goes below its own temporary folder.
class BadInputTest : public ::testing::Test {
  protected:
    TempFolder tmp;

    // Standard output and error go into one file, which the next call overwrites, so the text is
    // read back at once. The arguments pass through the shell unchanged: callers must quote their
    // own paths.
    Outcome run(const std::string& args) {
        const auto out = tmp.path() / "output.txt";
        const std::string command = "'" + std::string(ALTARCRAFT_BINARY) + "' --headless " + args +
                                    " > '" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), readFile(out)};
    }
    // A copy to spoil, so the shared fixture stays intact for other tests. Each call within a test
    // needs a new name, because the copy does not overwrite existing files.
    fs::path freshContent(const std::string& name) {
        const auto dir = tmp.path() / name;
        fs::copy(std::string(PROGRAM_FIXTURES) + "/content", dir, fs::copy_options::recursive);
        return dir;
    }
    // The unspoiled content, for runs where the bad input is a flag, a script or a settings file.
    std::string fixtureContent() const {
        return "--content '" + std::string(PROGRAM_FIXTURES) + "/content'";
    }
};

TEST_F(BadInputTest, ContentThatCannotBeReadIsAnErrorNamingTheFileAndFieldAndExitsTwo) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> spoil;
        std::string line;  // the error line, after the content folder's path
    };
    // The path of the deepest permitted object: one "n" plus 99 times "/n" makes 100 names. The
    // error is reported at that object's children, which would be level 101.
    std::string hundredDeep = "n";
    for (int i = 1; i < 100; ++i) {
        hundredDeep += "/n";
    }
    // The two nesting cases hit different limits. Depth 120 nests 2 + 2 * 120 + 1 = 243 JSON
    // levels, within the parser's 256, but has 121 levels of objects, beyond the tree's 100. Depth
    // 10000 is stopped while parsing.
    const Case cases[] = {
        {"a number beyond the double range",
         [](const fs::path& c) { writeFile(c / "build.json", R"({"scenes": [1e400]})"); },
         "/build.json: not valid JSON: number overflow parsing '1e400'"},
        {"nesting far beyond the JSON bound",
         [](const fs::path& c) { writeFile(c / "scenes" / "Second.json", nestedScene(10000)); },
         "/scenes/Second.json: not valid JSON: nesting deeper than 256 levels"},
        {"objects nested beyond the tree bound",
         [](const fs::path& c) { writeFile(c / "scenes" / "Second.json", nestedScene(120)); },
         "/scenes/Second.json: " + hundredDeep +
             ": children: objects nested deeper than 100 levels"},
        {"an integer beyond 64 bits",
         [](const fs::path& c) {
             // This is 2^64 - 1, which fits an unsigned 64-bit integer but would become -1 if
             // converted to a signed one.
             replaceIn(c / "scenes" / "Main.json", R"({"name": "Ball",)",
                       R"({"name": "Ball", "layer": 18446744073709551615,)");
         },
         "/scenes/Main.json: Ball: layer: number out of range"},
        {"an integer beyond its field",
         [](const fs::path& c) {
             // This is 2^32: cut to its low 32 bits it would be 0, which looks like an ordinary
             // layer.
             replaceIn(c / "scenes" / "Main.json", R"({"name": "Ball",)",
                       R"({"name": "Ball", "layer": 4294967296,)");
         },
         "/scenes/Main.json: Ball: layer: number out of range"},
        {"a position beyond the float range",
         [](const fs::path& c) {
             // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so the check
             // has to come before narrowing.
             replaceIn(c / "scenes" / "Main.json", R"("position": [0, 4, -8])",
                       R"("position": [0, 1e39, -8])");
         },
         "/scenes/Main.json: Camera: transform.position: number out of range"},
        {"a float field beyond the float range",
         [](const fs::path& c) {
             // The same limit on the negative side, in a component's field instead of the
             // transform.
             replaceIn(c / "scenes" / "Main.json", R"("fieldOfView": 60)",
                       R"("fieldOfView": -1e39)");
         },
         "/scenes/Main.json: Camera: Camera.fieldOfView: number out of range"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case its own folder, c0, c1 and so on, so no earlier damage
        // carries over.
        const fs::path content = freshContent("c" + std::to_string(n++));
        c.spoil(content);
        const Outcome checked = run("--check-content '" + content.string() + "'");
        EXPECT_EQ(checked.exitCode, 2) << checked.output;
        EXPECT_NE(checked.output.find("[error] " + content.string() + c.line), std::string::npos)
            << checked.output;
        // Exactly one problem: the spoiled value must not set off follow-on errors.
        EXPECT_NE(checked.output.find("1 content problem in"), std::string::npos) << checked.output;
    }
}

TEST_F(BadInputTest, FlagsAndScriptLinesOutOfRangeAreRefusedBeforeTheRun) {
    struct Case {
        // Either a command-line flag or a single script line; the loop below tells them apart by
        // the leading dashes.
        std::string args;
        std::string line;
    };
    // Writes the text as a script and returns the flag that plays it. The file name is the same
    // each time, which is why the expected messages can begin with s.txt:1.
    const auto script = [&](const std::string& text) {
        const auto p = tmp.path() / "s.txt";
        writeFile(p, text);
        return "--script '" + p.string() + "'";
    };
    // Not-a-number compares false with both bounds, so a test for "too small or too large" alone
    // would let it through. The second seed is one more than the largest unsigned 64-bit value,
    // and -1 would wrap round to that largest value.
    const Case cases[] = {
        {"--fixed-dt nan", "--fixed-dt: must be a number of seconds from 0.0001 to 1"},
        {"--fixed-dt inf", "--fixed-dt: must be a number of seconds from 0.0001 to 1"},
        {"--fixed-dt 0", "--fixed-dt: must be a number of seconds from 0.0001 to 1"},
        {"--fixed-dt 1e39", "--fixed-dt: must be a number of seconds from 0.0001 to 1"},
        {"--seed -1", "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"--seed 18446744073709551616",
         "--seed: must be a whole number from 0 to 18446744073709551615"},
        {"move 1e39 0", "s.txt:1: bad arguments for 'move'"},
        {"mouse 0 10 nan", "s.txt:1: bad arguments for 'mouse'"},
        {"scroll -inf", "s.txt:1: bad arguments for 'scroll'"},
        {"wait 1e300", "s.txt:1: bad arguments for 'wait'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string args = c.args.starts_with("--") ? c.args : script(c.args + "\n");
        const Outcome r =
            run(fixtureContent() + " --data-dir '" + (tmp.path() / "data").string() + "' " + args);
        // Code 2 means the run was refused at the start. A script line that is well formed but
        // fails while playing gives 1, as in the sim cases further down.
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    }
}

// The simulated store's settings, from --store-sim or the content: a file that cannot be read
// or used stops the start with the file and the member at fault; a script's steering the store
// refuses fails its line.
TEST_F(BadInputTest, StoreSettingsThatCannotBeUsedAreRefusedWithTheFileAndMember) {
    const auto settings = tmp.path() / "store.json";
    const std::string data = " --data-dir '" + (tmp.path() / "data").string() + "'";
    // Each pair is the file's text and the message expected after the path: a wrong type, an
    // unknown outcome, and an empty file, which is not JSON at all.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"latencyFrames": "soon"})", "member \"latencyFrames\" is a string"},
        {R"({"products": {"gems": {"outcome": "maybe"}}})", "products.gems: outcome is not"},
        {"", "parse error"},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        writeFile(settings, text);
        // The frame count keeps the run short should the settings be accepted after all.
        const Outcome r =
            run(fixtureContent() + data + " --frames 2 --store-sim '" + settings.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(settings.string() + ": not usable store settings: " + line),
                  std::string::npos)
            << r.output;
    }
    // A file that does not exist has its own message, distinct from the parse error of an empty
    // one.
    const Outcome missing = run(fixtureContent() + data + " --frames 2 --store-sim '" +
                                (tmp.path() / "none.json").string() + "'");
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("cannot read the file"), std::string::npos) << missing.output;

    // Usable settings steer the store of the run: here its initialisation fails.
    writeFile(settings, R"({"init": "app-not-known", "latencyFrames": 1})");
    // With a latency of one frame the failed initialisation is logged well within five frames. The
    // script's own expect-log does the checking, so exit code 0 is the proof.
    const auto expect = tmp.path() / "init.txt";
    writeFile(expect,
              "frames 5\nexpect-log OnInitializeFailed InitializationFailureReason:AppNotKnown\n");
    const Outcome steered =
        run("--content '" + std::string(SHIPPED_CONTENT) + "' --fixed-dt 0.02" + data +
            " --store-sim '" + settings.string() + "' --script '" + expect.string() + "'");
    EXPECT_EQ(steered.exitCode, 0) << steered.output;

    const auto script = tmp.path() / "sim.txt";
    writeFile(script, "sim store outcome:gems sometimes\n");
    const Outcome refused = run(fixtureContent() + data + " --script '" + script.string() + "'");
    // Code 1, not 2: the line is passed on to the store during the run, and it is the store that
    // rejects the word "sometimes".
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("sim.txt:1: sim store: store outcome must be success, cancel, "
                                  "failure, pending or unavailable"),
              std::string::npos)
        << refused.output;
}

TEST_F(BadInputTest, AdNetworkSettingsThatCannotBeUsedAreRefusedWithTheFileAndKey) {
    const auto settings = tmp.path() / "ads.json";
    const std::string data = " --data-dir '" + (tmp.path() / "data").string() + "'";
    // The first three are objects with one bad entry, so the message names the key. The list is
    // valid JSON of the wrong kind and the empty text is not JSON, so neither has a key to name.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"latency": 0})", "'latency': bad value '0' for 'latency'"},
        {R"({"consent-error": ["a"]})", "'consent-error': expected a text, a number or true"},
        {R"({"warp": 1})", "'warp': unknown key 'warp'"},
        {"[]", "expected an object of settings"},
        {"", "parse error"},
    };
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(text);
        writeFile(settings, text);
        const Outcome r =
            run(fixtureContent() + data + " --frames 2 --ads-sim '" + settings.string() + "'");
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(settings.string() + ": ad network settings: " + line),
                  std::string::npos)
            << r.output;
    }
    const auto script = tmp.path() / "sim.txt";
    writeFile(script, "sim ads watch-seconds forever\n");
    const Outcome refused = run(fixtureContent() + data + " --script '" + script.string() + "'");
    // As with the store, the network rejects the value while the script plays, hence 1.
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("sim.txt:1: sim ads: bad value 'forever' for 'watch-seconds'"),
              std::string::npos)
        << refused.output;
}

// Files named in a script are relative to the data folder (screenshots: the screenshot
// folder) and may not leave it.
TEST_F(BadInputTest, ScriptPathsCannotLeaveTheDataFolder) {
    // The extra "box" level keeps an escape observable: "../x.json" would land in box, still
    // inside the temporary folder, where the check after the loop looks for it.
    const auto data = tmp.path() / "box" / "data";
    fs::create_directories(data);
    const std::string outside = (tmp.path() / "box" / "x.json").string();
    // Parent steps and absolute paths are refused, and so is "./x.json", although it would stay
    // inside the folder.
    const char* const lines[] = {
        "dump ../x.json",          "dump /tmp/x.json",
        "dump ./x.json",           "expect-file ../../etc/passwd",
        "expect-file /etc/passwd", "screenshot ../x.png",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const auto p = tmp.path() / "s.txt";
        // The leading frame puts the line under test second, which is why the message is expected
        // at s.txt:2.
        writeFile(p, std::string("frames 1\n") + line + "\n");
        const Outcome r = run(fixtureContent() + " --data-dir '" + data.string() + "' --script '" +
                              p.string() + "'");
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(std::string("s.txt:2: ") + line + ": refused as a file name"),
                  std::string::npos)
            << r.output;
    }
    EXPECT_FALSE(fs::exists(outside));
    // Inside the folder, sub-folders included, both work.
    fs::create_directories(data / "dumps");
    // The counterpart to the refusals: a plain sub-folder name must work for writing and for
    // reading back. The folder is created beforehand.
    const auto ok = tmp.path() / "ok.txt";
    writeFile(ok, "frames 1\ndump dumps/state.json\nexpect-file dumps/state.json\n");
    const Outcome r = run(fixtureContent() + " --data-dir '" + data.string() + "' --script '" +
                          ok.string() + "'");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Stored numbers that do not fit their field make the record unreadable, named in the log:
// the save is skipped, never shown with a wrapped value.
TEST_F(BadInputTest, ASaveWithANumberBeyondItsFieldIsSkippedNotWrapped) {
    const auto saves = tmp.path() / "data" / "Saves";
    fs::create_directories(saves);
    // The other members are empty but well formed, so the number is the sole reason to skip the
    // record. It is 2^64 - 1, which would wrap to -1 in a signed field; the search for -1 below
    // looks for just that.
    const std::string record =
        R"({"itemList":[],"savedPart":[],"savedPartRs":[],"savedResourceNodeSOList":[],)"
        R"("savedNodePoints":18446744073709551615})";
    writeFile(saves / "save_1.txt", record);
    const auto p = tmp.path() / "s.txt";
    writeFile(p, "frames 3\n");
    const Outcome r =
        run("--content '" + std::string(SHIPPED_CONTENT) + "' --fixed-dt 0.02 " + "--data-dir '" +
            (tmp.path() / "data").string() + "' --script '" + p.string() + "'");
    // A save that cannot be read is not fatal: the run goes on and ends normally.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Save file '" + (saves / "save_1.txt").string() +
                            "' skipped: savedNodePoints: number out of range"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("\"savedNodePoints\":-1"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(saves / "save_1.txt"), record);  // kept as it was, for a look
}

}  // namespace

namespace {

// A small tmpfs filled to the last byte; only root can mount one, so the test skips otherwise.
class FullDiskTest : public BadInputTest {
  protected:
    // A skip in here leaves out the test body, but TearDown still runs, so it needs the mounted
    // flag to know whether there is anything to unmount.
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root to mount a small tmpfs";
        }
        full = tmp.path() / "full";
        fs::create_directories(full);
        const std::string mount =
            "mount -t tmpfs -o size=256k tmpfs '" + full.string() + "' 2>/dev/null";
        if (std::system(mount.c_str()) != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here";
        }
        // Set right after the mount succeeds, so that TearDown cleans up even if a later step here
        // fails.
        mounted = true;
        // Made while there is still room, before the filling starts.
        fs::create_directories(full / "shots");
        std::ofstream filler(full / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes whole blocks until the stream reports failure, which is the sign that the disk is
        // full.
        while (filler.write(block.data(), block.size())) {
        }
        filler.close();
        // Whatever is left in the last block.
        std::ofstream tail(full / "tail", std::ios::binary);
        while (tail.put('x')) {
        }
    }
    // Runs before the temporary folder member is destroyed, so the mount is gone by the time that
    // folder is removed.
    void TearDown() override {
        if (mounted) {
            const std::string unmount = "umount '" + full.string() + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0);
        }
    }
    std::set<std::string> namesIn(const fs::path& dir) {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    fs::path full;
    bool mounted = false;
};

TEST_F(FullDiskTest, WritesThatFailAreErrorsNeverSavedAndLeaveNoPartialFile) {
    const auto p = tmp.path() / "s.txt";
    writeFile(p, "frames 1\nscreenshot a.png\nframes 1\n");
    // Only the screenshot folder is on the full disk. The data folder has room, so its own writes
    // do not disturb the result.
    const Outcome shot =
        run(fixtureContent() + " --data-dir '" + (tmp.path() / "data").string() +
            "' --screenshot-dir '" + (full / "shots").string() + "' --script '" + p.string() + "'");
    const std::string png = (full / "shots" / "a.png").string();
    EXPECT_NE(shot.output.find("[error] Screenshot \"" + png + "\" failed: cannot write"),
              std::string::npos)
        << shot.output;
    EXPECT_EQ(shot.output.find("Screenshot saved"), std::string::npos) << shot.output;
    // Empty means that neither the picture nor a temporary file beside it was left behind.
    EXPECT_TRUE(namesIn(full / "shots").empty());

    // A dump into a full data folder fails its script line with the system's reason.
    writeFile(p, "frames 1\ndump d.json\n");
    const Outcome dump =
        run(fixtureContent() + " --data-dir '" + full.string() + "' --script '" + p.string() + "'");
    EXPECT_EQ(dump.exitCode, 1) << dump.output;
    EXPECT_NE(dump.output.find("No space left on device"), std::string::npos) << dump.output;
    EXPECT_FALSE(fs::exists(full / "d.json"));
    // This folder also holds the filler files and cannot be expected to be empty, so leftovers are
    // recognised by their name.
    for (const auto& name : namesIn(full)) {
        EXPECT_EQ(name.find(".tmp."), std::string::npos) << name;
    }
}

}  // namespace

namespace {

// The player's data folder on a read-only mount (root only, skipped otherwise): the stored
// coins are shown, not a new player's.
TEST_F(BadInputTest, AReadOnlyDataFolderShowsTheStoredProgress) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to mount a read-only folder";
    }
    const auto data = tmp.path() / "data";
    const auto p = tmp.path() / "s.txt";
    writeFile(p, "frames 2\n");
    const std::string shipped = "--content '" + std::string(SHIPPED_CONTENT) + "' --fixed-dt 0.02";
    // A first, writable run creates the data folder and its preferences database, which the next
    // step edits.
    ASSERT_EQ(
        run(shipped + " --data-dir '" + data.string() + "' --script '" + p.string() + "'").exitCode,
        0);
    const std::string prefs = (data / "prefs.sqlite").string();
    // Needs the sqlite3 command-line tool. "Insert or replace" works whether or not the first run
    // stored a coin value.
    const std::string setCoins =
        "sqlite3 '" + prefs + "' \"insert or replace into preferences values('igc_coin', 50)\"";
    ASSERT_EQ(std::system(setCoins.c_str()), 0);
    // Mounting over the data folder hides its files, so they are copied aside first, copied back
    // into the new mount, and only then is it made read-only.
    const auto copy = tmp.path() / "copy";
    fs::copy(data, copy, fs::copy_options::recursive);
    const std::string mount = "mount -t tmpfs -o size=4m tmpfs '" + data.string() +
                              "' 2>/dev/null && cp -a '" + copy.string() + "/.' '" + data.string() +
                              "' && mount -o remount,ro '" + data.string() + "'";
    if (std::system(mount.c_str()) != 0) {
        // The chain may have failed after the mount itself succeeded, so an unmount is tried
        // before skipping.
        std::system(("umount '" + data.string() + "' 2>/dev/null").c_str());
        GTEST_SKIP() << "cannot make a read-only mount here";
    }
    // ... and the toast says that nothing new is kept.
    writeFile(p,
              "frames 5\nexpect-pref igc_coin 50\n"
              "expect-text Canvas/ToastPanel Progress cannot be saved\n");
    const Outcome r =
        run(shipped + " --data-dir '" + data.string() + "' --script '" + p.string() + "'");
    // Unmounted straight after the run, ahead of the checks on its result, so their outcome cannot
    // leave the mount in place.
    EXPECT_EQ(std::system(("umount '" + data.string() + "'").c_str()), 0);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[warning] Preferences '" + prefs +
                            "' are read-only: the stored values are shown, changes are not saved"),
              std::string::npos)
        << r.output;
    // The stored 50 coins are both the starting and the final value, so the run did not fall back
    // to a new player's.
    EXPECT_NE(r.output.find("coins 50 -> 50"), std::string::npos) << r.output;
}

}  // namespace
