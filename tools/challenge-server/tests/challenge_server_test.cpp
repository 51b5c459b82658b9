/*
 * Tests the challenge server at three levels: over HTTP from a thread, through answer() without a
 * port, and as the real program in a child process. Each test has its own temporary folder, where
 * the state file is compared with what was served. Tests within the process move an atomic clock
 * by hand, while the program test fixes its time with --now. Child processes report readiness
 * through a pipe on their standard output and must be waited for by the test that started them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "challenge_server.h"
#include "challenge_state.h"
#include "sample_pool.h"
#include "support/temp_folder.h"

// Passed on to posix_spawn so the child gets this process's environment; POSIX leaves the
// declaration to the program.
extern char** environ;

namespace altar {
namespace {

namespace fs = std::filesystem;

constexpr int kPoolSize = 6;

// The ASSERT macros need a void function, so a missing answer is recorded and a null value
// returned before the result is dereferenced.
Json parseAnswer(const httplib::Result& result) {
    EXPECT_TRUE(result) << "no answer";
    if (!result) {
        return Json();
    }
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    return parseJson(result->body).value_or(Json());
}

class ChallengeServerTest : public ::testing::Test {
  protected:
    ChallengeServerTest() : files(log, temp.path()) { log.setConsole(false); }

    // Members are built in this order, and files takes both log and temp in its constructor, so it
    // has to stay last.
    Log log;
    testing::TempFolder temp;
    DataFolder files;
};

TEST_F(ChallengeServerTest, ServesTheDaysSetAndSavesEachNewOne) {
    // Atomic because the serving thread reads it while the test moves it on.
    std::atomic<std::int64_t> now{kStart};
    ChallengeRotation rotation(log, samplePool(kPoolSize), 9);
    ChallengeServer server(
        log, rotation, [&] { return now.load(); }, files, "state.json");
    const int port = server.bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.run(); });

    httplib::Client client("127.0.0.1", port);
    const Json first = parseAnswer(client.Get("/"));
    EXPECT_EQ(first["startDate"], std::to_string(kStart));
    ASSERT_EQ(first["challenges"].size(), 3u);
    // Read right after the answer arrives, so the set must have been saved before the answer went
    // out.
    EXPECT_EQ(parseJson(*files.readText("state.json")), first);

    now = kStart + 10 * 3600;
    EXPECT_EQ(parseAnswer(client.Get("/challenges")), first);

    now = kStart + kDay;
    const Json second = parseAnswer(client.Get("/"));
    EXPECT_EQ(second["startDate"], std::to_string(kStart + kDay));
    EXPECT_EQ(parseJson(*files.readText("state.json")), second);

    const auto other = client.Get("/elsewhere");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);

    // run() keeps the thread busy until stop() is called, so joining first would hang.
    server.stop();
    serving.join();

    // A restart continues with the kept set.
    std::optional<ChallengeSet> kept;
    ASSERT_TRUE(readChallengeState(files, "state.json", log, kept));
    ASSERT_TRUE(kept.has_value());
    // Another seed than the first rotation's 9, so an equal set points to the state file and not
    // to a repeated draw.
    ChallengeRotation restarted(log, samplePool(kPoolSize), 10);
    restarted.restore(*kept);
    ChallengeServer again(
        log, restarted, [&] { return now.load(); }, files, "state.json");
    EXPECT_EQ(parseJson(again.answer().body), second);
}

TEST_F(ChallengeServerTest, WithoutASetItAnswersUnavailable) {
    // With an empty pool and nothing restored there is no set to fall back on; the 503 still
    // carries a JSON body.
    ChallengeRotation rotation(log, {}, 1);
    ChallengeServer server(log, rotation, [] { return kStart; }, files, {});
    const auto answer = server.answer();
    EXPECT_EQ(answer.status, 503);
    EXPECT_TRUE(parseJson(answer.body).has_value());
}

TEST_F(ChallengeServerTest, BrokenStateFileIsReportedAndKept) {
    ASSERT_TRUE(files.writeText("state.json", "{\"startDate\": 12, \"challenges\": []}"));
    std::optional<ChallengeSet> kept;
    EXPECT_FALSE(readChallengeState(files, "state.json", log, kept));
    EXPECT_TRUE(log.contains(LogLevel::Error, "State file '" + (temp / "state.json").string() +
                                                  "': member \"startDate\" is a number, not a "
                                                  "string"));
    EXPECT_EQ(files.readText("state.json"), "{\"startDate\": 12, \"challenges\": []}");

    // A missing file is a normal first start: true, with no set.
    EXPECT_TRUE(readChallengeState(files, "absent.json", log, kept));
    EXPECT_FALSE(kept.has_value());
}

// Starts the real program, reads its ready line and returns its process id (or -1).
struct Started {
    pid_t pid = -1;
    std::string firstLine;
};

// Sends the child's standard output into a pipe and reads up to the first newline, the end of the
// output or ten seconds. The caller has to reap the process.
Started startServer(const std::vector<std::string>& arguments) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args = {CHALLENGE_SERVER_BINARY};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // Holds pointers into the strings of args, which must not change from here until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    Started started;
    // Returns an error number and may leave the pid unspecified on failure, hence the reset to -1.
    if (::posix_spawn(&started.pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) !=
        0) {
        started.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started.pid > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{out[0], POLLIN, 0};
        // The short wait lets the loop look at the deadline again even if the child prints
        // nothing.
        if (::poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // The parent has closed its own write end, so a child that exits ends the pipe and read
        // gives 0. Reading single bytes keeps the line from running past the newline.
        if (::read(out[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        started.firstLine += c;
    }
    ::close(out[0]);
    return started;
}

// Gives the exit code, or 128 plus the signal number as shells do: a child ended by SIGTERM itself
// gives 143.
int stopServer(pid_t pid) {
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(ChallengeServerTest, ProgramServesTheShippedPoolOnAFreePort) {
    const auto state = temp / "state.json";
    // A temporary file of a state write whose process was killed, from an earlier run.
    const auto leftover = temp / ".state.json.tmp.999999999.0";
    ASSERT_TRUE(files.writeText(leftover, "{\"startDate\": \""));
    const auto started =
        startServer({"--port", "0", "--pool", CHALLENGE_POOL_FILE, "--state", state.string(),
                     "--seed", "5", "--now", std::to_string(kStart)});
    ASSERT_GT(started.pid, 0);
    // A failed assertion must not leave the server running (it holds ctest's output open).
    struct StopOnFailure {
        pid_t pid;
        ~StopOnFailure() {
            if (pid > 0) {
                stopServer(pid);
            }
        }
    } guard{started.pid};
    const std::string prefix = "challenge-server listening on 127.0.0.1:";
    // Has to stop the test on a mismatch, since the port is cut out after this prefix.
    ASSERT_EQ(started.firstLine.rfind(prefix, 0), 0u) << started.firstLine;
    const int port = std::stoi(started.firstLine.substr(prefix.size()));

    httplib::Client client("127.0.0.1", port);
    const Json set = parseAnswer(client.Get("/"));
    EXPECT_EQ(set["startDate"], std::to_string(kStart));
    ASSERT_EQ(set["challenges"].size(), 3u);
    std::ifstream poolFile(CHALLENGE_POOL_FILE);
    const auto pool = Json::parse(poolFile)["challenges"];
    for (const auto& c : set["challenges"]) {
        EXPECT_NE(std::find(pool.begin(), pool.end(), c), pool.end()) << dumpJson(c);
    }
    EXPECT_EQ(parseJson(*files.readText(state)), set);
    EXPECT_FALSE(fs::exists(leftover));
    // Disarmed before the normal stop, so the guard does not signal a process id that has already
    // been reaped.
    guard.pid = -1;
    // Zero rather than 143 shows that the program took SIGTERM itself and shut down in order.
    EXPECT_EQ(stopServer(started.pid), 0);
}

TEST_F(ChallengeServerTest, ProgramRefusesAPoolOfFewerThanThree) {
    Json small = Json::parse(std::ifstream(CHALLENGE_POOL_FILE));
    auto& list = small["challenges"];
    // Leaves the first two entries, one fewer than a set needs.
    list.erase(list.begin() + 2, list.end());
    ASSERT_TRUE(files.writeText("small.json", dumpJson(small)));
    const auto started = startServer({"--port", "0", "--pool", (temp / "small.json").string(),
                                      "--state", (temp / "state.json").string()});
    ASSERT_GT(started.pid, 0);
    EXPECT_EQ(started.firstLine, "");  // never got ready
    // No signal is sent, because the program has to end by itself with code 1.
    int status = 0;
    ::waitpid(started.pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_FALSE(files.exists("state.json"));
}

}  // namespace
}  // namespace altar
