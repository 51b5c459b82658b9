#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "challenge_rotation.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace httplib {
class Server;
}

namespace altar {

// Answers GET "/" and "/challenges" with the current challenge set as JSON, renewing it by the
// daily rule when due and then saving it to the state file (when one is given). Answers carry
// "Cache-Control: max-age=<seconds until the renewal>" and an ETag; a request whose
// If-None-Match names the current ETag gets 304. Requests are served by a bounded pool of
// worker threads, one at a time through the rotation; idle and slow clients are cut off by
// short read timeouts, so they cannot hold the workers.
class ChallengeServer {
  public:
    // The calendar second count "now"; tests and --now pass a fixed or moving one.
    using Clock = std::function<std::int64_t()>;

    // The body with its caching headers: `maxAge` seconds until the set's renewal (0 for an
    // error) and an `etag` that is the same for the same body on every server.
    struct Answer {
        int status = 200;
        std::string body;
        std::int64_t maxAge = 0;
        std::string etag;
    };

    ChallengeServer(Log& log, ChallengeRotation& rotation, Clock clock, const DataFolder& files,
                    std::filesystem::path statePath);
    ~ChallengeServer();
    ChallengeServer(const ChallengeServer&) = delete;
    ChallengeServer& operator=(const ChallengeServer&) = delete;

    // Listens on `host`; port 0 picks a free one. Returns the port, or -1 (logged).
    int bind(const std::string& host, int port);
    // Serves until stop(); false when it could not serve at all.
    bool run();
    void stop();

    // What one request gets: 200 with the set, or 503 while no set can be drawn.
    Answer answer();

    // The quoted ETag of an answer body.
    static std::string entityTag(std::string_view body);

    // Workers, and so connections served at once; idle clients are cut off after this long.
    static constexpr int kMaxConnections = 256;
    static constexpr int kReadTimeoutSeconds = 1;
    static constexpr int kKeepAliveRequests = 16;

  private:
    Log& log_;
    ChallengeRotation& rotation_;
    Clock clock_;
    const DataFolder& files_;
    std::filesystem::path statePath_;
    std::mutex mutex_;
    std::atomic<bool> entered_{false};
    std::atomic<bool> stopRequested_{false};
    std::unique_ptr<httplib::Server> http_;
};

}  // namespace altar
