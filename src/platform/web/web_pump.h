#pragma once

#include "platform/web/web_client.h"
#include "platform/world/frame_system.h"

namespace altar {

// The world's web client: finished requests are delivered in the main-thread-work phase of
// a frame, never in the middle of a component's update.
class WebPump : public FrameSystem {
  public:
    WebPump(Log& log, WebSettings settings = {}) : client_(log, settings) {}
    WebClient& client() { return client_; }
    void onMainThreadWork(World&) override { client_.pump(); }

  private:
    WebClient client_;
};

}  // namespace altar
