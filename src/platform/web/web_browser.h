#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world/frame_system.h"

namespace altar {

class Log;
class BrowserLauncher;

// The platform's call that opens a web page in the system browser. With a window it starts
// the desktop's opener with the address as its one argument (no shell); off-screen it only
// logs "Browser: open <address>" and keeps the address, so scripts and tests can see it.
// Only http and https addresses are taken.
class WebBrowser final : public FrameSystem {
  public:
    enum class Mode { Launch, LogOnly };

    WebBrowser(Log& log, Mode mode);
    ~WebBrowser() override;
    WebBrowser(const WebBrowser&) = delete;
    WebBrowser& operator=(const WebBrowser&) = delete;

    // False, with an error line, for an address it refuses or an opener that cannot start.
    bool open(std::string_view url);
    const std::vector<std::string>& opened() const { return opened_; }

    void onMainThreadWork(World& world) override;

  private:
    Log& log_;
    std::unique_ptr<BrowserLauncher> launcher_;
    std::vector<std::string> opened_;
};

}  // namespace altar
