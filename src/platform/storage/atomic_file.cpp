/*
 * Puts new content in place of a file by way of a temporary neighbour, and sweeps up the
 * temporaries that killed runs leave. A write goes through createTemporary, writeAll, fsync,
 * close, rename and syncFolder in that order; the content must be flushed before the rename, or a
 * power cut could leave the target's name on data that never reached the disk. The sweep depends
 * on isAtomicTemporaryName recognising the names createTemporary builds, so the two must change
 * together.
 */
#include "platform/storage/atomic_file.h"

#include <cerrno>
#include <csignal>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace altar {
namespace {

std::string reason(int code) {
    return std::generic_category().message(code);
}

// Creates the temporary file exclusively, so two writers of the same target (or a leftover of
// a killed run whose process id came back) never share one.
int createTemporary(const std::filesystem::path& folder, const std::string& name,
                    std::filesystem::path& temporary, std::string& error) {
    const std::string prefix = "." + name + ".tmp." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (prefix + std::to_string(attempt));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        // Only a name already taken is worth another number; a missing folder would fail the same
        // way a hundred times.
        if (errno != EEXIST) {
            error = "cannot create temporary file " + quoted(temporary) + ": " + reason(errno);
            return -1;
        }
    }
    error = "cannot create temporary file " + quoted(temporary) + ": too many leftovers";
    return -1;
}

// write may take fewer bytes than asked, so data and left move on by what it took: if 4 of 10
// bytes go, 6 remain for the next round. Empty content succeeds without a call. On false, errno
// still holds the cause.
bool writeAll(int fd, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool syncFolder(const std::filesystem::path& folder, std::string& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open folder " + quoted(folder) + " to flush it: " + reason(errno);
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    const int code = errno;
    ::close(fd);
    if (!ok) {
        error = "cannot flush folder " + quoted(folder) + ": " + reason(code);
    }
    return ok;
}

bool writeAtomically(const std::filesystem::path& target, std::string_view content,
                     std::string& error) {
    const std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        error = "cannot write " + quoted(target) + ": not a file name";
        return false;
    }
    // A bare name such as "a.txt" has no parent path; "." gives it a folder that syncFolder can
    // open.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    std::filesystem::path temporary;
    const int fd = createTemporary(folder, name, temporary, error);
    if (fd < 0) {
        return false;
    }

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    }

    // Reads errno before unlink can change it, so callers that close the file first put the saved
    // code back. Meant for failures up to the rename, while the temporary name still exists.
    auto fail = [&](const std::string& what) {
        error = what + ": " + reason(errno);
        ::unlink(temporary.c_str());
        return false;
    };
    if (!writeAll(fd, content)) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return fail("cannot write " + quoted(temporary));
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return fail("cannot flush " + quoted(temporary));
    }
    if (::close(fd) != 0) {
        return fail("cannot close " + quoted(temporary));
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        return fail("cannot replace " + quoted(target));
    }
    return syncFolder(folder, error);
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* why) {
    std::string error;
    const bool written = writeAtomically(target, content, error);
    if (!written && why != nullptr) {
        *why = std::move(error);
    }
    return written;
}

namespace {
// At most 18 digits keep the value below 10^18, which a 64-bit long holds, so std::stol does not
// overflow there.
bool allDigits(std::string_view text) {
    return !text.empty() && text.size() <= 18 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}
}  // namespace

// Works backwards from the end, since NAME may hold dots itself. In ".save.txt.tmp.4711.0" lastDot
// is 18 and pidDot 13, the four characters from 9 are ".tmp", and the process id is 4711. pid is
// written only when the name matches.
bool isAtomicTemporaryName(std::string_view name, long* pid) {
    // "." NAME ".tmp." PID "." N, NAME not empty
    if (name.size() < 2 || name.front() != '.') {
        return false;
    }
    const auto lastDot = name.rfind('.');
    const auto pidDot = lastDot == 0 ? std::string_view::npos : name.rfind('.', lastDot - 1);
    // From 5 up, pidDot - 4 cannot wrap below zero. The later test against 2 asks for at least one
    // character of NAME, so "..tmp.1.0" with pidDot 5 is refused.
    if (pidDot == std::string_view::npos || pidDot < 5) {
        return false;
    }
    const std::string_view counter = name.substr(lastDot + 1);
    const std::string_view process = name.substr(pidDot + 1, lastDot - pidDot - 1);
    if (!allDigits(counter) || !allDigits(process) || name.substr(pidDot - 4, 4) != ".tmp" ||
        pidDot - 4 < 2) {
        return false;
    }
    if (pid != nullptr) {
        *pid = std::stol(std::string(process));
    }
    return true;
}

std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> removed;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        long pid = 0;
        if (!isAtomicTemporaryName(it->path().filename().string(), &pid)) {
            continue;
        }
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) {
            continue;
        }
        // A process that still runs (or that we may not signal, so exists) keeps its file.
        const bool running = pid > 0 && pid <= INT32_MAX &&
                             (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
        // A pid of 0 or beyond INT32_MAX counts as not running without kill being asked; 0 would
        // address the caller's own process group.
        if (running) {
            continue;
        }
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            removed.push_back(it->path());
        }
    }
    return removed;
}

}  // namespace altar
