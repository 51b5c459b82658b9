// challenge-server: serves the daily challenge sets the game fetches when its challenge source
// is a server. See docs/platform-io.md.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include <pthread.h>
#include <signal.h>

#include "challenge_rotation.h"
#include "challenge_server.h"
#include "challenge_state.h"
#include "platform/storage/atomic_file.h"
#include "second_count.h"

namespace {

// SIGINT and SIGTERM stop the server from a thread of their own (stopping is not something a
// signal handler may do); SIGUSR1 only wakes that thread when the server ended by itself.
sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

}  // namespace

// Sets up in a fixed order: options, pool, rotation, kept state, then signals, port and threads.
// Every failure before the serving thread phase returns 1 with no thread left to join.
int main(int argc, char** argv) {
    CLI::App app{"Serves daily challenge sets as JSON over HTTP."};
    int port = 8080;
    std::string poolPath;
    std::string statePath = "challenge-state.json";
    std::string host = "127.0.0.1";
    std::uint64_t seed = 0;
    std::int64_t fixedNow = 0;
    app.add_option("--port", port, "Port to listen on; 0 picks a free one")
        ->check(CLI::Range(0, 65535));
    app.add_option("--pool", poolPath, "JSON file with the \"challenges\" to draw from")
        ->required();
    app.add_option("--state", statePath, "File keeping the current set across restarts");
    app.add_option("--bind", host, "Address to listen on");
    auto* seedOption = app.add_option("--seed", seed, "Seed of the draws (default: random)");
    std::int64_t epoch = 0;
    const auto secondCount = CLI::Range(std::int64_t{0}, altar::kMaxSecondCount);
    auto* nowOption =
        app.add_option("--now", fixedNow,
                       "Serve as if the clock stood at this second count (seconds since year 1)")
            ->check(secondCount);
    auto* epochOption =
        app.add_option("--epoch", epoch,
                       "Second count the days are anchored to; servers with the same pool, seed "
                       "and epoch serve the same sets (default: the days of the kept set)")
            ->check(secondCount);
    CLI11_PARSE(app, argc, argv);

    altar::Log log;
    std::error_code ec;
    // With an error code passed in, current_path returns an empty path on failure instead of
    // throwing.
    const altar::DataFolder files(log, std::filesystem::current_path(ec));

    const auto poolText = files.readText(poolPath);
    if (!poolText) {
        log.error("Cannot read the pool '" + poolPath + "'");
        return 1;
    }
    auto pool =
        altar::parseChallengePool(*poolText, poolPath, altar::ChallengeRotation::kSetSize, log);
    if (!pool) {
        return 1;
    }
    // Tests whether the option was given, not its value, so an explicit --seed 0 is honoured.
    if (seedOption->count() == 0) {
        seed = std::random_device{}();
    }
    altar::ChallengeRotation rotation(
        log, std::move(*pool), seed,
        epochOption->count() > 0 ? std::optional<std::int64_t>(epoch) : std::nullopt);
    // Temporary files of state writes that a killed run left behind.
    const std::filesystem::path stateFolder = std::filesystem::path(statePath).parent_path();
    // A bare file name such as challenge-state.json has an empty parent path, hence the "."
    // fallback. This runs before the server can begin a state write of its own.
    for (const auto& removed : altar::removeLeftoverTemporaries(
             files.resolve(stateFolder.empty() ? std::filesystem::path(".") : stateFolder))) {
        log.warning("Removed the leftover temporary file '" + removed.string() + "'");
    }
    std::optional<altar::ChallengeSet> kept;
    // Ends here, before the server exists, so an unreadable state file is left as it was.
    if (!readChallengeState(files, statePath, log, kept)) {
        return 1;
    }
    if (kept) {
        rotation.restore(std::move(*kept));
    }

    const bool clockFixed = nowOption->count() > 0;
    // The clock is a callback, so local time is read anew at each call, while --now gives the same
    // count every time.
    altar::ChallengeServer server(
        log, rotation,
        [clockFixed, fixedNow] {
            return clockFixed ? fixedNow
                              : altar::localSecondCount(std::chrono::system_clock::now());
        },
        files, statePath);

    // Block the stop signals before any thread exists, so only the waiting thread takes them.
    const sigset_t signals = stopSignals();
    // Threads inherit this mask. A signal that arrives before sigwait is reached stays pending and
    // is taken then, so an early stop request is not lost.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const int bound = server.bind(host, port);
    if (bound < 0) {
        return 1;
    }
    // Holds the server by reference, so it must be joined before main returns.
    std::thread stopper([&server, signals] {
        int signal = 0;
        sigwait(&signals, &signal);
        server.stop();
    });
    std::printf("challenge-server listening on %s:%d\n", host.c_str(), bound);
    // Output to a pipe is buffered in blocks; without the flush a parent process waiting for this
    // line would not see it.
    std::fflush(stdout);

    const bool served = server.run();
    // Without this, join would wait forever when run() ended with no stop signal. It must come
    // before join, after which the handle is no longer valid.
    pthread_kill(stopper.native_handle(), SIGUSR1);
    stopper.join();
    return served ? 0 : 1;
}
