/*
 * Streams a recording to its file while the run plays. Lines gather in one buffer and go out
 * together when a block closes, so most frames cost no file access. create opens and locks the
 * file and writes the header; event, frame and notice then follow in play order, and finish adds
 * the end line. After a failed write the recording stops for good, but the calls stay valid and
 * the game plays on.
 */
#include "app/recording_writer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/log/log.h"

namespace altar {

namespace {

// Only differences of this value are used, and a steady clock does not jump when the system time
// is changed.
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Writes all of `data`, going on after interruptions and partial writes.
bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A write may take only part of the data; the next round goes on from there.
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::create(const std::filesystem::path& file,
                                                         const Recording& header, bool replace,
                                                         Log& log, WallClock wallClock) {
    // Emptied only once locked, so a live recording of another run is never cut.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (replace ? 0 : O_EXCL);
    // Without `replace`, O_EXCL makes this fail when the file already exists.
    const int fd = ::open(file.c_str(), flags, 0644);
    if (fd < 0) {
        log.error("Cannot write the recording " + file.string() + ": " + std::strerror(errno));
        return nullptr;
    }
    // Held until the descriptor closes, also when the process is killed.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        log.error("Cannot write the recording " + file.string() + ": another run writes it");
        ::close(fd);
        return nullptr;
    }
    if (replace && ::ftruncate(fd, 0) != 0) {
        log.error("Cannot write the recording " + file.string() + ": " + std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    if (!wallClock) {
        wallClock = steadySeconds;
    }
    // From here the writer owns the descriptor, so its destructor closes it if the header cannot
    // be written.
    std::unique_ptr<RecordingWriter> writer(
        new RecordingWriter(file, fd, log, std::move(wallClock)));
    writer->buffer_ = header.headerText();
    writer->flush();
    if (writer->failed_) {
        return nullptr;
    }
    return writer;
}

RecordingWriter::RecordingWriter(std::filesystem::path file, int fd, Log& log, WallClock wallClock)
    : file_(std::move(file)), fd_(fd), log_(log), wallClock_(std::move(wallClock)) {
    // Room made once up front, so that adding lines during play seldom has to allocate.
    buffer_.reserve(64 * 1024);
    blockStart_ = wallClock_();
}

// Without finish, lines since the last block are dropped and the file has no end line, so it reads
// as a run that never ended cleanly.
RecordingWriter::~RecordingWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void RecordingWriter::event(std::int64_t frame, const InputEvent& event) {
    if (!failed_) {
        appendEventLine(buffer_, frame, event);
    }
}

void RecordingWriter::frame(std::int64_t frame, float seconds) {
    if (failed_) {
        return;
    }
    appendFrameLine(buffer_, frame, seconds);
    ++framesInBlock_;
    // Whichever limit comes first closes the block. It is tested only after a frame line, because
    // a block line may not stand between an event and its frame.
    if (framesInBlock_ >= kBlockFrames || wallClock_() - blockStart_ >= kBlockSeconds) {
        appendCountLine(buffer_, "block", frame);
        flush();
    }
}

void RecordingWriter::notice(std::int64_t afterFrame) {
    if (!failed_) {
        appendCountLine(buffer_, "notice", afterFrame);
    }
}

bool RecordingWriter::finish(std::int64_t frames) {
    if (failed_ || fd_ < 0) {
        return false;
    }
    // The end line also closes the last, partly filled block, so no block line is needed before
    // it.
    appendCountLine(buffer_, "end", frames);
    flush();
    if (!failed_ && ::close(fd_) != 0) {
        log_.error("Cannot write the recording " + file_.string() + ": " + std::strerror(errno));
        failed_ = true;
    }
    fd_ = -1;
    return !failed_;
}

void RecordingWriter::flush() {
    // One write per block: a kill between two blocks leaves whole blocks only.
    if (!writeAll(fd_, buffer_.data(), buffer_.size())) {
        log_.error("Cannot write the recording " + file_.string() + ": " + std::strerror(errno) +
                   "; the run goes on unrecorded");
        failed_ = true;
        // Replaced rather than cleared, to give up the memory that is no longer needed.
        buffer_ = std::string();
        return;
    }
    buffer_.clear();
    framesInBlock_ = 0;
    blockStart_ = wallClock_();
}

bool RecordingWriter::isBeingWritten(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // Asks for a shared lock, which fails while a writer holds its exclusive one; two callers
    // checking at once do not take each other for a writer.
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

}  // namespace altar
