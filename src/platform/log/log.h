#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace altar {

// Debug lines (raw records and the like) go to the log file and the capture, not the console.
enum class LogLevel { Debug, Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The game's log. Every line goes to the console (unless muted or a debug line), to the log
// file once one is opened, and into an in-memory capture that tests and automation scripts
// read back. A line in the file starts with the time stamp last set (the program sets it from
// its clock every frame, so a replay, whose clock moves with the frames, writes the same).
// Safe to call from any thread: the ad SDK's callback threads may log before their work is
// handed to the main thread.
class Log {
  public:
    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void debug(std::string_view text) { write(LogLevel::Debug, text); }
    void info(std::string_view text) { write(LogLevel::Info, text); }
    void warning(std::string_view text) { write(LogLevel::Warning, text); }
    void error(std::string_view text) { write(LogLevel::Error, text); }
    void write(LogLevel level, std::string_view text);

    // Opens (appending) the log file; earlier lines are not repeated there.
    bool openFile(const std::filesystem::path& path);
    void setConsole(bool enabled);
    // "2026-12-24 09:53:39.120": put before every later line of the file; empty for none.
    void setTimeStamp(std::string stamp);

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
    std::string stamp_;
};

}  // namespace altar
