#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/storage/data_folder.h"
#include "support/temp_folder.h"

namespace altar {
namespace {

// Reads one byte from the child per finished write, so each kill lands while the child is
// known to be busy rewriting the file, not before its first write or after it stopped.
bool awaitWrites(int fd, int count) {
    for (int i = 0; i < count; ++i) {
        char byte = 0;
        if (::read(fd, &byte, 1) != 1) {
            return false;
        }
    }
    return true;
}

[[noreturn]] void rewriteForever(const std::filesystem::path& root, const std::string& a,
                                 const std::string& b, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test runner that died
    Log log;
    log.setConsole(false);
    DataFolder folder(log, root);
    for (int i = 0; i < 100'000; ++i) {
        if (!folder.writeText("state.txt", i % 2 == 0 ? b : a)) {
            ::_exit(2);
        }
        const char byte = 'w';
        if (::write(reportFd, &byte, 1) != 1) {
            ::_exit(3);
        }
    }
    ::_exit(0);
}

TEST(DataFolderCrash, KilledWriterLeavesOldOrNewContentNeverAMix) {
    testing::TempFolder temp;
    Log log;
    log.setConsole(false);
    DataFolder folder(log, temp.path());

    // Different lengths and fillings, so a truncated, mixed or empty file cannot pass for one.
    const std::string a = "A-begin" + std::string(2'000'000, 'a') + "A-end";
    const std::string b = "B-begin" + std::string(1'300'000, 'b') + "B-end";
    ASSERT_TRUE(folder.writeText("state.txt", a));

    std::mt19937 random(20240611);
    for (int round = 0; round < 12; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            rewriteForever(temp.path(), a, b, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        const bool busy = awaitWrites(pipeFds[0], 1 + round % 3);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(pipeFds[0]);
        ASSERT_TRUE(busy) << "the writer stopped before it was killed";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const auto content = folder.readText("state.txt");
        ASSERT_TRUE(content.has_value()) << "round " << round;
        ASSERT_TRUE(*content == a || *content == b)
            << "round " << round << ": " << content->size() << " bytes";
    }
    // Whatever temporaries the kills left behind stay out of the game's listings.
    const auto listed = folder.listTextFiles("");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].path.filename(), "state.txt");

    // The next start removes them: of the killed writers' files only the target is left,
    // while a temporary of a writer still running (this process) and look-alikes stay.
    const std::string running = ".other.txt.tmp." + std::to_string(::getpid()) + ".0";
    const std::vector<std::string> kept = {running, "other.txt.tmp.1.0", ".other.txt.tmp.x.0",
                                           ".tmp.1.0"};
    for (const auto& name : kept) {
        ASSERT_TRUE(folder.writeText(name, "x"));
    }
    std::filesystem::create_directories(temp.path() / "Saves");
    ASSERT_TRUE(folder.writeText("Saves/.save_1.txt.tmp.999999999.3", "cut"));
    folder.removeLeftoverTemporaries();
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        names.insert(entry.path().filename().string());
    }
    std::set<std::string> expected(kept.begin(), kept.end());
    expected.insert({"state.txt", "Saves"});
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(std::filesystem::is_empty(temp.path() / "Saves"));
    EXPECT_TRUE(log.contains("Removed the leftover temporary file '" +
                             (temp.path() / "Saves" / ".save_1.txt.tmp.999999999.3").string() +
                             "'"));
}

}  // namespace
}  // namespace altar
