/*
 * Reads, writes, lists and deletes files for a root folder, turning failures into log lines and a
 * plain return value. Paths go through resolve first, so relative ones start at root_ and absolute
 * ones are taken as they are. A missing file or folder is an ordinary answer when reading, listing
 * or deleting and is not logged as an error. Writing is left to writeFileAtomically, and
 * removeLeftoverTemporaries clears what its killed runs left behind.
 */
#include "platform/storage/data_folder.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/atomic_file.h"

namespace altar {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::int64_t lastWriteNs(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
           static_cast<std::int64_t>(info.st_mtim.tv_nsec);
}

// Case counts, so "a.TXT" is left out. A temporary such as ".a.txt.tmp.12.0" ends in its counter
// and is left out too.
bool endsWithTxt(const std::string& name) {
    constexpr std::string_view suffix = ".txt";
    return name.size() >= suffix.size() &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

DataFolder::DataFolder(Log& log, std::filesystem::path root) : log_(log), root_(std::move(root)) {}

std::filesystem::path DataFolder::resolve(const std::filesystem::path& path) const {
    return path.is_absolute() ? path : root_ / path;
}

bool DataFolder::exists(const std::filesystem::path& path) const {
    const auto full = resolve(path);
    std::error_code ec;
    const bool found = std::filesystem::exists(full, ec);
    if (ec) {
        log_.error("Cannot check " + quoted(full) + ": " + ec.message());
        return false;
    }
    return found;
}

bool DataFolder::createFolder(const std::filesystem::path& path) const {
    const auto full = resolve(path);
    std::error_code ec;
    std::filesystem::create_directories(full, ec);
    if (ec) {
        log_.error("Cannot create folder " + quoted(full) + ": " + ec.message());
        return false;
    }
    // No error above does not yet say what stands at the path, so the path itself is looked at.
    if (!std::filesystem::is_directory(full, ec)) {
        log_.error("Cannot create folder " + quoted(full) + ": a file is in the way");
        return false;
    }
    return true;
}

std::vector<TextFileEntry> DataFolder::listTextFiles(const std::filesystem::path& folder) const {
    const auto full = resolve(folder);
    std::vector<TextFileEntry> files;
    std::error_code ec;
    std::filesystem::directory_iterator it(full, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) {
            log_.error("Cannot list folder " + quoted(full) + ": " + ec.message());
        }
        return files;
    }
    // On an error, increment turns the iterator into the end one and the loop stops; the check
    // after it logs the cause, and the files found so far are still returned.
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        const auto& path = it->path();
        if (!endsWithTxt(path.filename().string())) {
            continue;
        }
        struct stat info {};
        // stat follows links, so a link to a regular file is listed with the write time of the
        // file it points to.
        if (::stat(path.c_str(), &info) != 0) {
            // Removed between the listing and the look, or a dangling link: not a file now.
            continue;
        }
        if (S_ISREG(info.st_mode)) {
            files.push_back({path, lastWriteNs(info)});
        }
    }
    if (ec) {
        log_.error("Cannot list folder " + quoted(full) + ": " + ec.message());
    }
    return files;
}

std::optional<std::string> DataFolder::readText(const std::filesystem::path& path) const {
    const auto full = resolve(path);
    const int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            log_.error("Cannot read " + quoted(full) + ": " +
                       std::generic_category().message(errno));
        }
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    // The size only saves regrowing the string. The loop goes on until read gives 0, so a file
    // that grows meanwhile is not cut at this size.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            ::close(fd);
            log_.error("Cannot read " + quoted(full) + ": " +
                       std::generic_category().message(code));
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Only a mark at the very start is dropped. compare limits its range to the text's length, so
    // an empty file passes through here and gives an empty string, which callers can tell from
    // nullopt.
    if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

bool DataFolder::writeText(const std::filesystem::path& path, std::string_view text) const {
    const auto full = resolve(path);
    std::string error;
    if (!writeFileAtomically(full, text, &error)) {
        log_.error("Writing " + quoted(full) + " failed: " + error);
        return false;
    }
    return true;
}

bool DataFolder::deleteFile(const std::filesystem::path& path) const {
    const auto full = resolve(path);
    // A file that is already gone counts as deleted, since the wanted state holds.
    if (::unlink(full.c_str()) != 0 && errno != ENOENT) {
        log_.error("Cannot delete " + quoted(full) + ": " + std::generic_category().message(errno));
        return false;
    }
    return true;
}

std::size_t DataFolder::removeLeftoverTemporaries(const std::filesystem::path& folder) const {
    const auto top = folder.empty() ? root_ : resolve(folder);
    std::vector<std::filesystem::path> folders{top};
    std::error_code ec;
    for (std::filesystem::directory_iterator it(top, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_directory follows links, so the second test keeps linked folders out. Only direct
        // sub-folders are gathered; deeper ones are not searched.
        if (it->is_directory(typeError) && !it->is_symlink(typeError)) {
            folders.push_back(it->path());
        }
    }
    std::size_t count = 0;
    for (const auto& f : folders) {
        // The altar:: is needed because the member of the same name hides the free function.
        for (const auto& removed : altar::removeLeftoverTemporaries(f)) {
            log_.warning("Removed the leftover temporary file " + quoted(removed));
            ++count;
        }
    }
    return count;
}

}  // namespace altar
