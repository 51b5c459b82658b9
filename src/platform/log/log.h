#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Every line goes to the console (unless muted), to the log file once one is
// opened, and into an in-memory capture that tests and automation scripts read back.
// Safe to call from any thread: the ad SDK's callback threads may log before their work is
// handed to the main thread.
class Log {
  public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Opens (appending) the log file; earlier lines are not repeated there.
    bool openFile(const std::filesystem::path& path);
    void setConsole(bool enabled);

    // Lines seen since the start (or the last clearCapture), in order.
    std::vector<LogLine> captured() const;
    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(std::string_view text) const;
    void clearCapture();

  private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    bool console_ = true;
};

}  // namespace altar
