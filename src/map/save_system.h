#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/save_object.h"
#include "platform/json/json.h"
#include "platform/storage/data_folder.h"

namespace altar {

class World;

// The save folder: every save is a new numbered file ("save_1.txt", "save_2.txt", ...: the
// lowest number not in use), and loading reads back the most recently written one.
//
// Operations take the world for its data folder and log; there is no other state. Nothing
// throws: a missing data folder or a failed write is logged as an error and answered with
// false or nothing.
//
// The newest file is the one with the latest last-write time; on equal times the one the
// folder lists first. Every save makes its file strictly newer than all others, so two saves
// within one tick of the file system's clock still read back in the order they were made.
// Only files named "save_<number>.txt" are save files; anything else in the folder is never
// read. Files that do not parse as a save record are skipped with an error line. After a save
// only the newest kMaxSaveFiles save files are kept. Each save and each load lists the folder
// once, and that one listing serves every step.
class SaveSystem {
  public:
    static constexpr std::string_view SAVE_FOLDER_NAME = "Saves";
    static constexpr std::string_view SAVE_EXTENSION = "txt";
    static constexpr std::string_view SAVE_PREFIX = "save_";
    static constexpr std::size_t kMaxSaveFiles = 20;

    // The persistent data folder + "/Saves/"; empty without a data folder.
    static std::filesystem::path SAVE_FOLDER(World& world);

    // Creates the save folder when it does not exist.
    static bool Init(World& world);
    // Writes the text to a new file; `written`, when given, receives its path. False (and an
    // error line) when nothing was written.
    static bool Save(World& world, std::string_view saveString,
                     std::filesystem::path* written = nullptr);
    // The text of the newest readable save file, or nothing when there is none.
    static std::optional<std::string> Load(World& world);
    // The newest readable save file as a record.
    static std::optional<SaveObject> LoadObject(World& world);

    // Writes a record whose `part` fields come from `own` and whose other fields are carried
    // forward from the newest readable save, so one saver never wipes another's progress.
    // `text`, when given, receives what was written.
    static bool SaveRecord(World& world, SavePart part, const SaveObject& own,
                           std::string* text = nullptr);

  private:
    struct Found {
        std::filesystem::path path;
        std::string text;
        Json value;
    };
    // The save files of the folder, newest first, from one listing of it.
    static std::vector<TextFileEntry> listSaves(World& world);
    static std::optional<Found> newestReadable(World& world);
    static std::optional<Found> newestReadable(World& world,
                                               const std::vector<TextFileEntry>& saves);
    // Writes a new save file, keeps `saves` (newest first) up to date and prunes it.
    static bool saveInto(World& world, std::vector<TextFileEntry>& saves,
                         std::string_view saveString, std::filesystem::path* written);
    // Makes the file just written newer than every other save; its last-write time.
    static std::int64_t makeNewest(World& world, const std::filesystem::path& full,
                                   const std::vector<TextFileEntry>& others);
};

}  // namespace altar
