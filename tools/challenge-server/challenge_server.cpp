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
    const auto serve = [this](const httplib::Request&, httplib::Response& res) {
        const Answer reply = answer();
        res.status = reply.status;
        res.set_content(reply.body, "application/json");
    };
    http_->Get("/", serve);
    http_->Get("/challenges", serve);
    // The answer is two small writes; without this the second waits for a delayed ACK.
    http_->set_tcp_nodelay(true);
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
    const auto set = rotation_.setAt(clock_(), &renewed);
    if (!set) {
        return {503, "{\"error\":\"no challenge set available\"}"};
    }
    if (renewed) {
        log_.info("New challenge set starting at " + std::to_string(set->startDate));
        if (!statePath_.empty()) {
            writeChallengeState(files_, statePath_, *set);
        }
    }
    return {200, dumpJson(challengeSetToJson(*set))};
}

}  // namespace altar
