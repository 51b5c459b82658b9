#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/service_text_file.h"

namespace altar {

class Log;
class World;

// A service file holding a JSON array of ids as strings, in the order they were added
// (owned characters, unlocked collectibles).
//
// Stored data is never lost to a bad file. A file that is not such an array reads as empty
// with a warning naming it; before the first save writes over it, its text is kept in a
// "<name>.broken" copy (and the save is refused if the copy cannot be written). A file that
// is there but cannot be read at all is left alone for the run: saves are refused, and the
// service keeps its changes in memory only.
class IdListFile {
  public:
    IdListFile(World& world, std::string_view fileName);

    const std::filesystem::path& path() const { return file_.path(); }

    // The stored ids; empty when the file is missing, empty or unusable.
    std::vector<std::string> load();
    // Writes the whole list; false (logged) when it was not written.
    bool save(const std::vector<std::string>& ids);

  private:
    ServiceTextFile file_;
    Log& log_;
    std::optional<std::string> unparsable_;  // content to keep before the first save
    bool unreadable_ = false;
};

}  // namespace altar
