/*
 * Starts the opener as a child process for a checked web address and keeps its pid until pump has
 * collected the exit status. Opening pumps first, so ended children do not pile up as zombies even
 * when pump is not called in between.
 */
#include "platform/web/browser_launcher.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>

#include "platform/web/web_url.h"

extern char** environ;

namespace altar {

BrowserLauncher::BrowserLauncher(Log& log, std::string opener)
    : log_(log), opener_(std::move(opener)) {}

// Openers still running are left to finish on their own; the system collects them once this
// process ends.
BrowserLauncher::~BrowserLauncher() {
    pump();
}

bool BrowserLauncher::openInBrowser(std::string_view url) {
    pump();
    if (!isWebUrl(url)) {
        log_.error("Refusing to open '" + std::string(url) + "': not an http or https address");
        return false;
    }
    std::string program = opener_;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The argument array needs writable strings, hence the local copies above. The error code is
    // the return value, not errno.
    const int result = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        log_.error("Cannot start '" + opener_ + "' to open '" + argument +
                   "': " + std::generic_category().message(result));
        return false;
    }
    children_.push_back({pid, std::move(argument)});
    return true;
}

void BrowserLauncher::pump() {
    for (auto it = children_.begin(); it != children_.end();) {
        int status = 0;
        const pid_t done = ::waitpid(it->pid, &status, WNOHANG);
        // Zero means still running and EINTR an interrupted check, so both are tried again at the
        // next pump. Other errors drop the entry silently, as there is no status to report.
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++it;
            continue;
        }
        if (done == it->pid && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
            log_.warning("'" + opener_ + "' failed with status " +
                         std::to_string(WEXITSTATUS(status)) + " opening '" + it->url + "'");
        } else if (done == it->pid && WIFSIGNALED(status)) {
            log_.warning("'" + opener_ + "' was stopped by signal " +
                         std::to_string(WTERMSIG(status)) + " opening '" + it->url + "'");
        }
        it = children_.erase(it);
    }
}

}  // namespace altar
