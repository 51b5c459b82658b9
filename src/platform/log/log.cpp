/*
 * Sends every log line down one path: write stores it in the in-memory capture, then prints it to
 * the console and the file where those apply. One mutex guards the capture, the file handle, the
 * console switch and the stamp, so a setting changed on one thread takes effect between whole
 * lines of another. The capture queries scan the stored lines under that same lock.
 */
#include "platform/log/log.h"

#include <algorithm>
#include <utility>

namespace altar {

std::string_view logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

Log::Log() = default;

Log::~Log() = default;

void Log::write(LogLevel level, std::string_view text) {
    // Held until the end, so lines from several threads have the same order in the capture, the
    // console and the file.
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
    const auto name = logLevelName(level);
    if (console_ && level != LogLevel::Debug) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // A string_view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(out, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
    if (file_ != nullptr) {
        std::fprintf(file_.get(), "%s%s[%.*s] %.*s\n", stamp_.c_str(), stamp_.empty() ? "" : " ",
                     static_cast<int>(name.size()), name.data(), static_cast<int>(text.size()),
                     text.data());
        // Flushed per line, so a crash right afterwards does not lose it in the stdio buffer.
        std::fflush(file_.get());
    }
}

bool Log::openFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error is not checked: if the directory is missing, fopen fails below, and an earlier log
    // file stays in use.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "a"));
    if (file == nullptr) {
        return false;
    }
    std::lock_guard lock(mutex_);
    file_ = std::move(file);
    return true;
}

void Log::setTimeStamp(std::string stamp) {
    std::lock_guard lock(mutex_);
    stamp_ = std::move(stamp);
}

void Log::setConsole(bool enabled) {
    std::lock_guard lock(mutex_);
    console_ = enabled;
}

std::vector<LogLine> Log::captured() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Compares whole texts: "saved" does not match "game saved".
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.text == text; });
}

bool Log::contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const LogLine& l) { return l.level == level && l.text == text; });
}

std::size_t Log::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void Log::clearCapture() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace altar
