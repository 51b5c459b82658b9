// The challenge server beyond one machine: replicas that share nothing answer alike, answers
// are cacheable, stored start dates cannot push the arithmetic over the edge, and idle
// connections do not hold up the others.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "challenge_server.h"
#include "challenge_state.h"
#include "sample_pool.h"
#include "second_count.h"
#include "support/temp_folder.h"

namespace altar {
namespace {

namespace fs = std::filesystem;

constexpr int kScalePoolSize = 8;

// One server with its own rotation and state folder, on a free port.
struct Replica {
    Replica(Log& log, const fs::path& folder, std::atomic<std::int64_t>& clock,
            std::optional<std::int64_t> epoch)
        : files(log, folder),
          rotation(log, samplePool(kScalePoolSize), 42, epoch),
          server(
              log, rotation, [&clock] { return clock.load(); }, files, "state.json") {
        port = server.bind("127.0.0.1", 0);
        serving = std::thread([this] { server.run(); });
    }
    ~Replica() {
        server.stop();
        serving.join();
    }
    httplib::Result get(const httplib::Headers& headers = {}) {
        httplib::Client client("127.0.0.1", port);
        return client.Get("/", headers);
    }

    DataFolder files;
    ChallengeRotation rotation;
    ChallengeServer server;
    int port = -1;
    std::thread serving;
};

class ChallengeScaleTest : public ::testing::Test {
  protected:
    ChallengeScaleTest() { log.setConsole(false); }
    Log log;
    testing::TempFolder temp;
};

TEST_F(ChallengeScaleTest, TwoServersWithTheSamePoolSeedAndEpochServeIdenticalCacheableAnswers) {
    const std::int64_t epoch = kStart + 5 * 3600;  // days begin at 05:00
    std::atomic<std::int64_t> now{kStart + 7 * 3600};
    fs::create_directories(temp / "a");
    fs::create_directories(temp / "b");
    Replica a(log, temp / "a", now, epoch);
    auto b = std::make_unique<Replica>(log, temp / "b", now, epoch);
    ASSERT_GT(a.port, 0);

    std::string previousBody;
    std::int64_t previousStart = 0;
    // Five simulated days in steps of seven hours; the second server is asked only at every
    // other step and is once replaced by a fresh one, as a load balancer would do.
    for (int step = 0; now.load() < kStart + 5 * kDay; ++step, now += 7 * 3600) {
        SCOPED_TRACE("step " + std::to_string(step));
        const auto fromA = a.get();
        ASSERT_TRUE(fromA);
        ASSERT_EQ(fromA->status, 200);
        const Json set = parseJson(fromA->body).value_or(Json());
        const auto start = parseDecimalInt64(set.value("startDate", ""));
        ASSERT_TRUE(start);
        // The day holding `now`, counted from the epoch.
        EXPECT_LE(*start, now.load());
        EXPECT_GT(*start + kDay, now.load());
        EXPECT_EQ((*start - epoch) % kDay, 0);
        EXPECT_EQ(fromA->get_header_value("Cache-Control"),
                  "public, max-age=" + std::to_string(*start + kDay - now.load()));
        const std::string etag = fromA->get_header_value("ETag");
        EXPECT_EQ(etag.size(), 18u);
        if (*start == previousStart) {
            EXPECT_EQ(fromA->body, previousBody);
        }
        previousStart = *start;
        previousBody = fromA->body;

        if (step == 6) {
            b.reset();
            b = std::make_unique<Replica>(log, temp / "b", now, epoch);
        }
        if (step % 2 == 0) {
            const auto fromB = b->get();
            ASSERT_TRUE(fromB);
            EXPECT_EQ(fromB->status, 200);
            EXPECT_EQ(fromB->body, fromA->body);
            EXPECT_EQ(fromB->get_header_value("ETag"), etag);
            EXPECT_EQ(fromB->get_header_value("Cache-Control"),
                      fromA->get_header_value("Cache-Control"));
            // A cache holding the answer revalidates it without the body.
            const auto revalidated = b->get({{"If-None-Match", etag}});
            ASSERT_TRUE(revalidated);
            EXPECT_EQ(revalidated->status, 304);
            EXPECT_TRUE(revalidated->body.empty());
        }
    }
    EXPECT_GT(previousStart, kStart + 3 * kDay);
}

// A kept start that no clock of ours can have, or one after the clock, starts a new set now,
// as a missing state file would; the renewal rule for kept starts in the past stays.
TEST_F(ChallengeScaleTest, KeptStartsOutOfRangeOrAfterTheClockStartANewSet) {
    DataFolder files(log, temp.path());
    struct Case {
        std::string startDate;
        std::int64_t servedStart;
    };
    const Case cases[] = {
        {"-9223372036854775808", kStart},
        {"9223372036854775807", kStart},
        {"-1", kStart},
        {std::to_string(kMaxSecondCount + 1), kStart},
        {std::to_string(kStart + 10 * kDay), kStart},            // after the clock
        {std::to_string(kStart - 3 * kDay), kStart - 2 * kDay},  // past: one day further
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startDate);
        Json state =
            challengeSetToJson({0,
                                {samplePool(kScalePoolSize)[0], samplePool(kScalePoolSize)[1],
                                 samplePool(kScalePoolSize)[2]}});
        state["startDate"] = c.startDate;
        ASSERT_TRUE(files.writeText("state.json", dumpJson(state)));
        std::optional<ChallengeSet> kept;
        ASSERT_TRUE(readChallengeState(files, "state.json", log, kept));
        ChallengeRotation rotation(log, samplePool(kScalePoolSize), 3);
        if (kept) {
            rotation.restore(*kept);
        }
        bool renewed = false;
        const auto set = rotation.setAt(kStart, &renewed);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->startDate, c.servedStart);
        EXPECT_TRUE(renewed);
        EXPECT_EQ(ChallengeRotation::secondsUntilRenewal(*set, kStart),
                  std::max<std::int64_t>(0, c.servedStart + kDay - kStart));
    }
}

// Opens a connection without waiting for it to be accepted; -1 when that fails at once.
int connectIdle(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Waits until every connection is established (the listen queue of the library is short, so
// some are only taken on the kernel's retry).
bool allConnected(const std::vector<int>& fds) {
    std::vector<pollfd> waiting;
    for (const int fd : fds) {
        waiting.push_back({fd, POLLOUT, 0});
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!waiting.empty() && std::chrono::steady_clock::now() < deadline) {
        if (::poll(waiting.data(), waiting.size(), 100) < 0) {
            return false;
        }
        std::vector<pollfd> still;
        for (const auto& p : waiting) {
            if ((p.revents & (POLLERR | POLLHUP)) != 0) {
                return false;
            }
            if ((p.revents & POLLOUT) == 0) {
                still.push_back({p.fd, POLLOUT, 0});
            }
        }
        waiting = std::move(still);
    }
    return waiting.empty();
}

TEST_F(ChallengeScaleTest, TwoHundredIdleConnectionsDoNotHoldUpARequest) {
    std::atomic<std::int64_t> now{kStart};
    Replica replica(log, temp.path(), now, std::nullopt);
    ASSERT_GT(replica.port, 0);
    ASSERT_TRUE(replica.get());  // serving
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) {
        const int fd = connectIdle(replica.port);
        ASSERT_GE(fd, 0) << "connection " << i;
        idle.push_back(fd);
    }
    ASSERT_TRUE(allConnected(idle));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // all of them accepted
    const auto before = std::chrono::steady_clock::now();
    const auto answer = replica.get();
    const auto waited = std::chrono::steady_clock::now() - before;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_LT(waited, std::chrono::seconds(1));
    for (const int fd : idle) {
        ::close(fd);
    }
}

}  // namespace
}  // namespace altar
