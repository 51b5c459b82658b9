#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "platform/web/web_request.h"

namespace altar {

// HTTP requests that run beside the frame loop without a thread of their own: `send` starts a
// transfer and returns at once, and `pump`, called once per frame on the main thread, moves all
// transfers forward without waiting and calls the callbacks of those that ended, on that
// thread.
//
// Every request sent gets exactly one callback unless it is cancelled, including requests that
// are refused before any network traffic (an address that is not http or https, a header with a
// line break); those are also logged as errors and reported by the next pump. Transfer
// failures (HTTP errors, time-outs, refused connections) are only reported to the callback, so
// the caller decides what to log.
//
// Only http and https are spoken, also when following redirects; TLS certificates and host
// names are verified; see WebSettings for the time-outs and the answer size cap.
//
// Main thread only. A callback may send and cancel requests, but must not destroy the client.
class WebClient {
  public:
    explicit WebClient(Log& log, WebSettings settings = {});
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    WebRequestId send(WebRequest request, WebCallback onDone);

    // Drops the request and its callback; false when it is unknown or already delivered.
    bool cancel(WebRequestId id);

    // Never blocks.
    void pump();

    // Pumps, waiting for network activity in between, until no request is left or `timeout`
    // passed; true when none is left. For tests and tools: the game only calls pump.
    bool pumpUntilIdle(std::chrono::milliseconds timeout);

    // Requests sent whose callback has not run yet.
    std::size_t pending() const { return transfers_.size(); }
    const WebSettings& settings() const { return settings_; }

  private:
    struct Transfer;

    void refuse(Transfer& transfer, std::string reason);
    bool configure(Transfer& transfer, const WebRequest& request);
    void finish(Transfer& transfer, int code);

    Log& log_;
    WebSettings settings_;
    void* multi_ = nullptr;  // CURLM, kept out of this header
    WebRequestId nextId_ = 1;
    std::map<WebRequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<WebRequestId> finished_;  // ended, callback not yet run, in order of ending
};

}  // namespace altar
