#include "map/save_system.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "map/record_json.h"
#include "platform/storage/data_folder.h"
#include "platform/world/world.h"

namespace altar {

namespace {

std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

DataFolder* dataFolderOf(World& world) {
    DataFolder* data = world.service<DataFolder>();
    if (data == nullptr) {
        world.log().error("SaveSystem: no data folder, saves are neither written nor read");
    }
    return data;
}

// Newest first; files with equal times keep the order the folder listed them in.
std::vector<TextFileEntry> newestFirst(std::vector<TextFileEntry> files) {
    std::stable_sort(files.begin(), files.end(),
                     [](const TextFileEntry& a, const TextFileEntry& b) {
                         return a.lastWriteNs > b.lastWriteNs;
                     });
    return files;
}

bool isSaveFileName(const std::string& name) {
    const std::string prefix(SaveSystem::SAVE_PREFIX);
    const std::string suffix = "." + std::string(SaveSystem::SAVE_EXTENSION);
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const auto digits =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ownedBy(SavePart part, const std::string& key) {
    switch (part) {
        case SavePart::Items:
            return key == "itemList";
        case SavePart::WeaponParts:
            return key == "savedPart" || key == "savedPartRs";
        case SavePart::Map:
            return key == "savedResourceNodeSOList" || key == "savedNodePoints";
    }
    return false;
}

}  // namespace

std::filesystem::path SaveSystem::SAVE_FOLDER(World& world) {
    DataFolder* data = world.service<DataFolder>();
    if (data == nullptr) {
        return {};
    }
    return data->root() / (std::string(SAVE_FOLDER_NAME) + "/");
}

bool SaveSystem::Init(World& world) {
    DataFolder* data = dataFolderOf(world);
    if (data == nullptr) {
        return false;
    }
    const auto folder = SAVE_FOLDER(world);
    return data->exists(folder) || data->createFolder(folder);
}

bool SaveSystem::Save(World& world, std::string_view saveString, std::filesystem::path* written) {
    if (!Init(world)) {
        world.log().error("Save not written: the save folder " + quoted(SAVE_FOLDER(world)) +
                          " is not there");
        return false;
    }
    DataFolder& data = *world.service<DataFolder>();
    const auto folder = SAVE_FOLDER(world);
    std::filesystem::path file;
    for (long long n = 1;; ++n) {
        file = folder /
               (std::string(SAVE_PREFIX) + std::to_string(n) + "." + std::string(SAVE_EXTENSION));
        if (!data.exists(file)) {
            break;
        }
    }
    if (!data.writeText(file, saveString)) {
        world.log().error("Save not written: " + quoted(file));
        return false;
    }
    makeNewest(world, file);
    prune(world);
    if (written != nullptr) {
        *written = file;
    }
    return true;
}

void SaveSystem::makeNewest(World& world, const std::filesystem::path& file) {
    DataFolder& data = *world.service<DataFolder>();
    const auto files = data.listTextFiles(SAVE_FOLDER(world));
    std::int64_t own = 0;
    std::int64_t newestOther = 0;
    bool foundOwn = false;
    bool anyOther = false;
    for (const auto& entry : files) {
        if (entry.path.filename() == file.filename()) {
            own = entry.lastWriteNs;
            foundOwn = true;
        } else if (!anyOther || entry.lastWriteNs > newestOther) {
            newestOther = entry.lastWriteNs;
            anyOther = true;
        }
    }
    if (!foundOwn || !anyOther || own > newestOther) {
        return;
    }
    // The file system's clock ticks coarsely: a save made right after another can get the
    // very same time, and the newest-file rule would then pick whichever the folder lists
    // first. Moving this file just past the newest other keeps the saves in order.
    const auto full = data.resolve(file);
    std::error_code ec;
    const auto current = std::filesystem::last_write_time(full, ec);
    if (!ec) {
        std::filesystem::last_write_time(
            full, current + std::chrono::nanoseconds(newestOther - own + 1), ec);
    }
    if (ec) {
        world.log().warning("Save " + quoted(full) +
                            " may not read back as the newest: " + ec.message());
    }
}

void SaveSystem::prune(World& world) {
    DataFolder& data = *world.service<DataFolder>();
    std::vector<TextFileEntry> saves;
    for (auto& entry : data.listTextFiles(SAVE_FOLDER(world))) {
        if (isSaveFileName(entry.path.filename().string())) {
            saves.push_back(std::move(entry));
        }
    }
    if (saves.size() <= kMaxSaveFiles) {
        return;
    }
    saves = newestFirst(std::move(saves));
    for (std::size_t i = kMaxSaveFiles; i < saves.size(); ++i) {
        data.deleteFile(saves[i].path);  // a failure is logged there; the save itself stands
    }
}

std::optional<SaveSystem::Found> SaveSystem::newestReadable(World& world) {
    if (!Init(world)) {
        return std::nullopt;
    }
    DataFolder& data = *world.service<DataFolder>();
    for (const auto& entry : newestFirst(data.listTextFiles(SAVE_FOLDER(world)))) {
        std::optional<std::string> text = data.readText(entry.path);
        if (!text) {
            world.log().error("Save file " + quoted(entry.path) + " skipped: it cannot be read");
            continue;
        }
        std::string problem;
        std::optional<Json> value = parseJson(*text, &problem);
        if (value && readRecord<SaveObject>(*value, &problem)) {
            return Found{entry.path, std::move(*text), std::move(*value)};
        }
        world.log().error("Save file " + quoted(entry.path) + " skipped: " + problem);
    }
    return std::nullopt;
}

std::optional<std::string> SaveSystem::Load(World& world) {
    std::optional<Found> found = newestReadable(world);
    if (!found) {
        return std::nullopt;
    }
    return std::move(found->text);
}

std::optional<SaveObject> SaveSystem::LoadObject(World& world) {
    std::optional<Found> found = newestReadable(world);
    if (!found) {
        return std::nullopt;
    }
    return readRecord<SaveObject>(found->value);
}

bool SaveSystem::SaveRecord(World& world, SavePart part, const SaveObject& own, std::string* text) {
    Json record = writeRecord(own);
    if (std::optional<Found> previous = newestReadable(world)) {
        for (const auto& field : typeInfoOf<SaveObject>().fields) {
            if (!ownedBy(part, field.name) && previous->value.contains(field.name)) {
                record[field.name] = previous->value[field.name];
            }
        }
    }
    const std::string written = dumpJson(record);
    if (!Save(world, written)) {
        return false;
    }
    if (text != nullptr) {
        *text = written;
    }
    return true;
}

}  // namespace altar
