/*
 * Gives a service whole-file access to one text file through the world's DataFolder. The
 * constructor fixes the folder and path once, and the methods check that folder before use.
 */
#include "services/service_text_file.h"

#include "platform/storage/data_folder.h"
#include "platform/world/world.h"
#include "services/constants.h"

namespace altar {

ServiceTextFile::ServiceTextFile(World& world, std::string_view fileName)
    : folder_(world.service<DataFolder>()), log_(world.log()) {
    if (folder_ != nullptr) {
        path_ = Constants::path(folder_->root(), fileName);
    } else {
        path_ = std::filesystem::path(std::string(fileName));
    }
}

// Without a folder the result is the empty text rather than nullopt, so a caller cannot tell it
// from a missing file.
std::optional<std::string> ServiceTextFile::read() const {
    if (folder_ == nullptr) {
        log_.error("No data folder: " + path_.string() + " cannot be read");
        return std::string();
    }
    if (auto text = folder_->readText(path_)) {
        return text;
    }
    // Missing reads as empty; anything else that failed has been logged by the folder.
    return folder_->exists(path_) ? std::nullopt : std::optional<std::string>(std::string());
}

bool ServiceTextFile::write(std::string_view text) const {
    if (folder_ == nullptr) {
        log_.error("No data folder: " + path_.string() + " cannot be written");
        return false;
    }
    std::string whole(text);
    whole += '\n';
    // The parent folder must exist first; if it cannot be made, no write is tried.
    return folder_->createFolder(path_.parent_path()) && folder_->writeText(path_, whole);
}

std::optional<std::filesystem::path> ServiceTextFile::keepCopy(std::string_view text) const {
    if (folder_ == nullptr) {
        return std::nullopt;
    }
    // Takes the first unused name up to ".broken999", so earlier copies stay untouched. A failed
    // write ends the search.
    for (int n = 0; n < 1000; ++n) {
        std::filesystem::path copy(path_.string() + ".broken" + (n == 0 ? "" : std::to_string(n)));
        if (folder_->exists(copy)) {
            continue;
        }
        if (folder_->writeText(copy, text)) {
            return copy;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace altar
