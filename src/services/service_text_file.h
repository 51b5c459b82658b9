#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace altar {

class DataFolder;
class Log;
class World;

// One of the services' text files under the persistent data folder, always read and written
// whole. Reading gives the whole text, or the empty text when the file does not exist;
// writing replaces the file with the text followed by one line feed (UTF-8). The replacement
// is atomic, so a crash leaves the old content or the new one, never a cut file.
class ServiceTextFile {
  public:
    // `fileName` is one of the names in Constants ("/PurchasedCharacters.txt"); the path is
    // formed once here from the world's data folder. Without a DataFolder service the file
    // reads as absent and writes fail, each with an error line.
    ServiceTextFile(World& world, std::string_view fileName);

    const std::filesystem::path& path() const { return path_; }

    // The text; "" when there is no file; nullopt when a file is there but cannot be read
    // (the data folder has logged why).
    std::optional<std::string> read() const;
    bool write(std::string_view text) const;

    // Keeps `text` (the content of a file the service could not make sense of) in a new file
    // next to this one, "<name>.broken", "<name>.broken1", ..., so that rewriting this file
    // loses nothing. Returns the copy's path, or nullopt when it could not be written.
    std::optional<std::filesystem::path> keepCopy(std::string_view text) const;

  private:
    DataFolder* folder_;
    Log& log_;
    std::filesystem::path path_;
};

}  // namespace altar
