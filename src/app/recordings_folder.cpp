/*
 * Finds, numbers, renames and deletes session recordings by file name. Renaming, picking the next
 * name and pruning each rescan the folder through `entries`, so a change on disk shows in the next
 * call. The number in a name gives the age order, while the last line of a file tells a finished
 * recording from an unfinished one. Files that RecordingWriter reports as being written are
 * neither renamed nor deleted.
 */
#include "app/recordings_folder.h"

#include <algorithm>
#include <fstream>

#include "app/recording_writer.h"
#include "platform/log/log.h"

namespace altar {

namespace {

constexpr std::string_view kPrefix = "session_";
constexpr std::string_view kIncomplete = "-incomplete";
constexpr std::string_view kExtension = ".rec";

// The number of "session_N.rec" or "session_N-incomplete.rec"; -1 for any other name.
std::int64_t sessionNumber(const std::string& name, bool& incomplete) {
    // The size check demands at least one character between prefix and extension: "session_.rec"
    // is 12 long, the sum of both, and is refused. It also keeps the substr length below from
    // wrapping.
    if (name.size() <= kPrefix.size() + kExtension.size() || name.rfind(kPrefix, 0) != 0 ||
        name.compare(name.size() - kExtension.size(), kExtension.size(), kExtension) != 0) {
        return -1;
    }
    std::string digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kExtension.size());
    incomplete =
        digits.size() > kIncomplete.size() &&
        digits.compare(digits.size() - kIncomplete.size(), kIncomplete.size(), kIncomplete) == 0;
    if (incomplete) {
        digits.resize(digits.size() - kIncomplete.size());
    }
    // Fifteen digits fit in 64 bits, so stoll cannot overflow, and the digits-only test keeps it
    // from throwing or accepting a sign. "session_12-incomplete.rec" reaches this point as "12".
    if (digits.empty() || digits.size() > 15 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoll(digits);
}

}  // namespace

bool recordingMarkedComplete(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        return false;
    }
    const std::streamoff size = in.tellg();
    // The tail is enough for the end line: "end ", 19 digits and a newline take 24 bytes. A
    // shorter file is read whole.
    const std::streamoff tail = std::min<std::streamoff>(size, 40);
    std::string last(static_cast<std::size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(last.data(), tail);
    // An empty file, a failed read or a last line cut off before its newline counts as unfinished.
    if (!in || last.empty() || last.back() != '\n') {
        return false;
    }
    last.pop_back();
    const std::size_t start = last.rfind('\n');
    const std::string line = start == std::string::npos ? last : last.substr(start + 1);
    return line.rfind("end ", 0) == 0 && line.size() > 4 &&
           line.find_first_not_of("0123456789", 4) == std::string::npos;
}

RecordingsFolder::RecordingsFolder(std::filesystem::path folder, Log& log)
    : folder_(std::move(folder)), log_(log) {}

std::vector<RecordingsFolder::Entry> RecordingsFolder::entries() const {
    std::vector<Entry> found;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& item : std::filesystem::directory_iterator(folder_, ec)) {
        bool incomplete = false;
        const std::int64_t n = sessionNumber(item.path().filename().string(), incomplete);
        if (n >= 0 && item.is_regular_file(ec)) {
            found.push_back({n, incomplete, item.path()});
        }
    }
    // Both `nextFile`, which takes the last entry, and `prune`, which cuts from the front, depend
    // on this order.
    std::sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
        return a.number != b.number ? a.number < b.number : a.incomplete < b.incomplete;
    });
    return found;
}

std::vector<std::filesystem::path> RecordingsFolder::keepUnfinished() {
    std::vector<std::filesystem::path> kept;
    for (const auto& e : entries()) {
        if (e.incomplete || recordingMarkedComplete(e.path) ||
            RecordingWriter::isBeingWritten(e.path)) {
            continue;
        }
        std::filesystem::path to = e.path;
        to.replace_filename(std::string(kPrefix) + std::to_string(e.number) +
                            std::string(kIncomplete) + std::string(kExtension));
        std::error_code ec;
        std::filesystem::rename(e.path, to, ec);
        if (ec) {
            log_.error("Cannot keep the unfinished recording " + e.path.string() + ": " +
                       ec.message());
            continue;
        }
        // Built with append: GCC 12 warns falsely (array-bounds) on `std::string(...) + " in "`.
        std::string line(kCrashNotice);
        line.append(" in ").append(to.string());
        log_.warning(line);
        kept.push_back(to);
    }
    return kept;
}

std::filesystem::path RecordingsFolder::nextFile() const {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        log_.error("Cannot make the folder " + folder_.string() + ": " + ec.message());
        return {};
    }
    const auto all = entries();
    // Incomplete recordings count too, and gaps are not refilled: with 3 and 7 present the next is
    // 8. The name is not reserved until a file is made.
    const std::int64_t next = all.empty() ? 1 : all.back().number + 1;
    return folder_ / (std::string(kPrefix) + std::to_string(next) + std::string(kExtension));
}

void RecordingsFolder::prune() const {
    auto all = entries();
    if (all.size() <= kKept) {
        return;
    }
    // With 13 entries this leaves the 3 lowest numbers to delete. The early return above keeps the
    // unsigned subtraction from wrapping.
    all.resize(all.size() - kKept);  // the oldest ones
    for (const auto& e : all) {
        if (RecordingWriter::isBeingWritten(e.path)) {
            continue;
        }
        std::error_code ec;
        std::filesystem::remove(e.path, ec);
        if (ec) {
            log_.error("Cannot delete the old recording " + e.path.string() + ": " + ec.message());
        }
    }
}

}  // namespace altar
