#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace altar::testing {

// An HTTP server on 127.0.0.1 at a free port, answering on its own threads with handlers the
// test registers on `http` before calling start(). Handlers that stall wait on `hold`, which
// the destructor releases so the server can stop at once.
class LocalHttpServer {
  public:
    LocalHttpServer() = default;
    ~LocalHttpServer() { stop(); }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds and starts listening; connections queue from here on, before the accept loop runs.
    bool start() {
        port_ = http.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) {
            return false;
        }
        thread_ = std::thread([this] { http.listen_after_bind(); });
        // A stop() that came before the accept loop started would be lost, and join hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!http.is_running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return http.is_running();
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        releasedSignal_.notify_all();
        if (thread_.joinable()) {
            http.stop();
            thread_.join();
        }
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Stalls a handler for up to `limit`, or until the server stops.
    void hold(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        releasedSignal_.wait_for(lock, limit, [this] { return released_; });
    }

    httplib::Server http;

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable releasedSignal_;
    bool released_ = false;
};

}  // namespace altar::testing
