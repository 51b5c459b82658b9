#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/recording.h"

namespace altar {

class Log;

// Streams one recording to its file while the run plays: the header at once, then the frames
// and events in blocks, each written out in one piece after at most `kBlockFrames` frames or
// `kBlockSeconds` of wall time, so a killed program loses less than a second. `finish` writes
// the end line that marks the recording complete. The file stays locked while it is written,
// so another start of the program can tell a live recording from one left by a crash.
//
// The buffer keeps its capacity from block to block: a frame without input costs no
// allocation.
class RecordingWriter {
  public:
    static constexpr std::int64_t kBlockFrames = 30;
    static constexpr double kBlockSeconds = 0.5;
    using WallClock = std::function<double()>;  // monotonic seconds

    // Empty (the reason logged) when the file cannot be made. `replace`: an existing file is
    // overwritten; otherwise it must not exist yet.
    static std::unique_ptr<RecordingWriter> create(const std::filesystem::path& file,
                                                   const Recording& header, bool replace, Log& log,
                                                   WallClock wallClock = {});
    ~RecordingWriter();  // closes; without `finish` the recording stays unfinished
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    void event(std::int64_t frame, const InputEvent& event);
    void frame(std::int64_t frame, float seconds);
    void notice(std::int64_t afterFrame);
    // Writes what is left and the end line; false (logged) when the file could not be written.
    bool finish(std::int64_t frames);

    const std::filesystem::path& file() const { return file_; }
    bool failed() const { return failed_; }

    // True while a running program holds `file` open for writing.
    static bool isBeingWritten(const std::filesystem::path& file);

  private:
    RecordingWriter(std::filesystem::path file, int fd, Log& log, WallClock wallClock);
    void flush();

    std::filesystem::path file_;
    int fd_ = -1;
    Log& log_;
    WallClock wallClock_;
    std::string buffer_;
    std::int64_t framesInBlock_ = 0;
    double blockStart_ = 0;
    bool failed_ = false;
};

}  // namespace altar
