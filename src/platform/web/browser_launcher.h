#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "platform/log/log.h"

namespace altar {

// Opens web pages in the desktop's browser through an opener program ("xdg-open"), started
// directly with the address as its single argument: no shell ever sees the address, so quotes,
// '&', ';' or "$(...)" in it are just characters. Only http and https addresses are opened;
// others are refused with an error line.
//
// Starting does not wait for the opener. `pump` (once per frame, main thread) collects openers
// that ended and logs a warning for one that failed.
class BrowserLauncher {
  public:
    explicit BrowserLauncher(Log& log, std::string opener = "xdg-open");
    ~BrowserLauncher();
    BrowserLauncher(const BrowserLauncher&) = delete;
    BrowserLauncher& operator=(const BrowserLauncher&) = delete;

    // True when the opener was started.
    bool openInBrowser(std::string_view url);

    void pump();
    std::size_t running() const { return children_.size(); }

  private:
    struct Child {
        pid_t pid;
        std::string url;
    };

    Log& log_;
    std::string opener_;
    std::vector<Child> children_;
};

}  // namespace altar
