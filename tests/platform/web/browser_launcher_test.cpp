/*
 * Checks that BrowserLauncher passes a web address to an external opener program as one argument,
 * refuses other strings, and logs openers that cannot start or that fail. The fixture writes a
 * small shell script to act as the opener, and the script records its argument count and arguments
 * in a file. Openers run on their own, so a test calls openInBrowser, pumps the launcher until
 * none is running, and only then reads the file or the log.
 */
#include "platform/web/browser_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/temp_folder.h"

namespace altar {
namespace {

namespace fs = std::filesystem;

// Stands in for xdg-open: writes how many arguments it got and each one on its own line.
class BrowserLauncherTest : public ::testing::Test {
  protected:
    BrowserLauncherTest() {
        log.setConsole(false);
        // The shell's printf repeats its format for every argument, so a call with the single
        // argument abc leaves "1", then "abc", each on its own line.
        writeScript(opener(),
                    "printf '%s\\n' \"$#\" \"$@\" > '" + (temp / "args").string() + "'\n");
    }

    fs::path opener() const { return temp / "fake-opener"; }

    void writeScript(const fs::path& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body;
        fs::permissions(path, fs::perms::owner_all);
    }

    // Gives up after 10 seconds without failing the test, so a test that depends on the opener
    // having ended checks running() or the result itself.
    void waitForOpeners(BrowserLauncher& launcher) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (launcher.running() > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            launcher.pump();
        }
    }

    std::string received() {
        std::ifstream in(temp / "args");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    Log log;
    testing::TempFolder temp;
};

TEST_F(BrowserLauncherTest, PassesTheAddressAsOneUntouchedArgument) {
    BrowserLauncher launcher(log, opener().string());
    const std::string url =
        "https://example.com/p?a=1&b='two' \"x\";c=$(touch " + (temp / "pwned").string() + ")|`id`";
    // Spaces and quotes are not URL characters: the launcher refuses those, so drop them here.
    const std::string safe = "https://example.com/p?a=1&b='two';c=$(touch%20pwned)|`id`&d=*";
    EXPECT_FALSE(launcher.openInBrowser(url));
    // Drops what the refused call logged, so the emptiness check at the end covers the accepted
    // address alone.
    log.clearCapture();
    ASSERT_TRUE(launcher.openInBrowser(safe));
    waitForOpeners(launcher);
    EXPECT_EQ(received(), "1\n" + safe + "\n");
    EXPECT_FALSE(fs::exists(temp / "pwned"));
    EXPECT_TRUE(log.captured().empty());  // the opener succeeded
}

TEST_F(BrowserLauncherTest, RefusesAnythingButWebAddresses) {
    BrowserLauncher launcher(log, opener().string());
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "--help", "ftp://x/y",
                            "/home/player/save.txt", ""}) {
        EXPECT_FALSE(launcher.openInBrowser(url)) << url;
        EXPECT_TRUE(log.contains(LogLevel::Error, "Refusing to open '" + std::string(url) +
                                                      "': not an http or https address"));
    }
    EXPECT_EQ(launcher.running(), 0u);
    // The script creates this file whenever it runs, so its absence shows that no opener was
    // started.
    EXPECT_FALSE(fs::exists(temp / "args"));
}

TEST_F(BrowserLauncherTest, MissingOpenerIsAnError) {
    BrowserLauncher launcher(log, "altarcraft-no-such-opener");
    EXPECT_FALSE(launcher.openInBrowser("https://example.com/"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "Cannot start 'altarcraft-no-such-opener' to open "
                             "'https://example.com/': No such file or directory"));
}

TEST_F(BrowserLauncherTest, FailingOpenerIsReportedWhenCollected) {
    const auto failing = temp / "failing-opener";
    writeScript(failing, "exit 4\n");
    BrowserLauncher launcher(log, failing.string());
    // True means only that the program started; its exit status 4 is known once it has been
    // collected.
    ASSERT_TRUE(launcher.openInBrowser("https://example.com/"));
    waitForOpeners(launcher);
    EXPECT_EQ(launcher.running(), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "'" + failing.string() +
                                                    "' failed with status 4 opening "
                                                    "'https://example.com/'"));
}

}  // namespace
}  // namespace altar
