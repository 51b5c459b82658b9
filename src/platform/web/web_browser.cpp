/*
 * Hands an address to the launcher if there is one, and otherwise checks its prefix and logs it;
 * accepted addresses are kept in opened_, refused or failed ones are not.
 */
#include "platform/web/web_browser.h"

#include "platform/log/log.h"
#include "platform/web/browser_launcher.h"

namespace altar {

WebBrowser::WebBrowser(Log& log, Mode mode) : log_(log) {
    if (mode == Mode::Launch) {
        launcher_ = std::make_unique<BrowserLauncher>(log);
    }
}

// Defined here because unique_ptr needs the complete BrowserLauncher type to delete it.
WebBrowser::~WebBrowser() = default;

bool WebBrowser::open(std::string_view url) {
    if (launcher_) {
        if (!launcher_->openInBrowser(url)) {
            return false;
        }
    } else {
        if (!url.starts_with("http://") && !url.starts_with("https://")) {
            log_.error("Browser: only http and https addresses are opened, not '" +
                       std::string(url) + "'");
            return false;
        }
        log_.info("Browser: open " + std::string(url));
    }
    opened_.emplace_back(url);
    return true;
}

void WebBrowser::onMainThreadWork(World&) {
    if (launcher_) {
        launcher_->pump();
    }
}

}  // namespace altar
