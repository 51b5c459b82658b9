#include "challenge_server.h"

#include <httplib.h>

#include <chrono>
#include <thread>
#include <utility>

#include "challenge_state.h"

namespace altar {

ChallengeServer::ChallengeServer(Log& log, ChallengeRotation& rotation, Clock clock,
                                 const DataFolder& files, std::filesystem::path statePath)
    : log_(log),
      rotation_(rotation),
      clock_(std::move(clock)),
      files_(files),
      statePath_(std::move(statePath)),
      http_(std::make_unique<httplib::Server>()) {
    const auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        const Answer reply = answer();
        if (reply.status != 200) {
            res.set_header("Cache-Control", "no-store");
        } else {
            res.set_header("Cache-Control", "public, max-age=" + std::to_string(reply.maxAge));
            res.set_header("ETag", reply.etag);
            if (req.get_header_value("If-None-Match") == reply.etag) {
                res.status = 304;
                return;
            }
        }
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    http_->Get("/", serve);
    http_->Get("/challenges", serve);
    // The answer is two small writes; without this the second waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
    // Every connection holds a worker while it is open, so one worker per connection served
    // at once; a client that sends nothing (or too slowly) is cut off after a second, so
    // idle connections free their workers quickly and cannot hold up the others. Connections
    // beyond the pool wait for the next free worker.
    http_->new_task_queue = [] { return new httplib::ThreadPool(kMaxConnections); };
    http_->set_read_timeout(kReadTimeoutSeconds, 0);
    http_->set_write_timeout(kReadTimeoutSeconds, 0);
    http_->set_keep_alive_timeout(kReadTimeoutSeconds);
    http_->set_keep_alive_max_count(kKeepAliveRequests);
}

ChallengeServer::~ChallengeServer() = default;

int ChallengeServer::bind(const std::string& host, int port) {
    const int bound =
        port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (bound <= 0) {
        log_.error("Cannot listen on " + host + ":" + std::to_string(port));
        return -1;
    }
    return bound;
}

bool ChallengeServer::run() {
    entered_ = true;
    if (stopRequested_) {
        return true;
    }
    return http_->listen_after_bind();
}

// The library drops a stop that comes before its accept loop runs, so wait for the loop.
void ChallengeServer::stop() {
    stopRequested_ = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (entered_ && !http_->is_running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

ChallengeServer::Answer ChallengeServer::answer() {
    std::lock_guard lock(mutex_);
    bool renewed = false;
    const std::int64_t now = clock_();
    const auto set = rotation_.setAt(now, &renewed);
    if (!set) {
        return {503, "{\"error\":\"no challenge set available\"}", 0, {}};
    }
    if (renewed) {
        log_.info("New challenge set starting at " + std::to_string(set->startDate));
        if (!statePath_.empty()) {
            writeChallengeState(files_, statePath_, *set);
        }
    }
    Answer reply{200,
                 dumpJson(challengeSetToJson(*set)),
                 ChallengeRotation::secondsUntilRenewal(*set, now),
                 {}};
    reply.etag = entityTag(reply.body);
    return reply;
}

std::string ChallengeServer::entityTag(std::string_view body) {
    // FNV-1a over the body: the same answer gives the same tag on every server.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : body) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string tag = "\"";
    for (int shift = 60; shift >= 0; shift -= 4) {
        tag += kDigits[(hash >> shift) & 0xF];
    }
    return tag + "\"";
}

}  // namespace altar
