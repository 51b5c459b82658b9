#include "map/save_system.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>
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
void sortNewestFirst(std::vector<TextFileEntry>& files) {
    std::stable_sort(files.begin(), files.end(),
                     [](const TextFileEntry& a, const TextFileEntry& b) {
                         return a.lastWriteNs > b.lastWriteNs;
                     });
}

// The digits of a name "save_<digits>.txt", or nothing for any other name: only files named
// so are save files.
std::optional<std::string_view> saveDigits(std::string_view name) {
    const std::string_view prefix = SaveSystem::SAVE_PREFIX;
    const std::string_view extension = SaveSystem::SAVE_EXTENSION;
    if (name.size() <= prefix.size() + extension.size() + 1 || !name.starts_with(prefix) ||
        !name.ends_with(extension) || name[name.size() - extension.size() - 1] != '.') {
        return std::nullopt;
    }
    const std::string_view digits =
        name.substr(prefix.size(), name.size() - prefix.size() - extension.size() - 1);
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return digits;
}

bool isSaveFileName(std::string_view name) {
    return saveDigits(name).has_value();
}

// The number a save file's name holds as the save system writes it (no leading zero), or 0
// when the name is not the one that number would get.
std::uint64_t saveNumberOf(std::string_view name) {
    const std::optional<std::string_view> digits = saveDigits(name);
    if (!digits || digits->size() > 18 || digits->front() == '0') {
        return 0;
    }
    std::uint64_t n = 0;
    for (char c : *digits) {
        n = n * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return n;
}

std::int64_t lastWriteNs(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
           static_cast<std::int64_t>(info.st_mtim.tv_nsec);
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
    std::vector<TextFileEntry> saves = listSaves(world);
    return saveInto(world, saves, saveString, written);
}

std::optional<SaveSystem::Found> SaveSystem::newestReadable(
    World& world, const std::vector<TextFileEntry>& saves) {
    DataFolder& data = *world.service<DataFolder>();
    for (const auto& entry : saves) {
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

std::optional<SaveSystem::Found> SaveSystem::newestReadable(World& world) {
    if (!Init(world)) {
        return std::nullopt;
    }
    return newestReadable(world, listSaves(world));
}

std::vector<TextFileEntry> SaveSystem::listSaves(World& world) {
    DataFolder& data = *world.service<DataFolder>();
    const auto full = data.resolve(SAVE_FOLDER(world));
    std::vector<TextFileEntry> saves;
    std::error_code ec;
    std::filesystem::directory_iterator it(full, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory) {
            world.log().error("Cannot list folder " + quoted(full) + ": " + ec.message());
        }
        return saves;
    }
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        // Only the name is looked at until it is a save file's: the rest of the folder costs
        // nothing but the listing itself.
        const std::string& native = it->path().native();
        const std::string_view name = std::string_view(native).substr(native.rfind('/') + 1);
        if (!isSaveFileName(name)) {
            continue;
        }
        struct stat info {};
        if (::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            saves.push_back({it->path(), lastWriteNs(info)});
        }
    }
    if (ec) {
        world.log().error("Cannot list folder " + quoted(full) + ": " + ec.message());
    }
    sortNewestFirst(saves);
    return saves;
}

bool SaveSystem::saveInto(World& world, std::vector<TextFileEntry>& saves,
                          std::string_view saveString, std::filesystem::path* written) {
    DataFolder& data = *world.service<DataFolder>();
    const auto folder = SAVE_FOLDER(world);
    // The lowest number no save file has: taken from the numbers in the listing, checked
    // against the disk only for the one chosen (something else may sit under that name).
    std::vector<std::uint64_t> used;
    used.reserve(saves.size());
    for (const auto& entry : saves) {
        if (const std::uint64_t n = saveNumberOf(entry.path.filename().native())) {
            used.push_back(n);
        }
    }
    std::sort(used.begin(), used.end());
    std::uint64_t next = 1;
    auto nextFree = [&] {
        for (auto at = std::lower_bound(used.begin(), used.end(), next);
             at != used.end() && *at == next; ++at) {
            ++next;
        }
    };
    nextFree();
    std::filesystem::path file;
    for (;;) {
        file = folder / (std::string(SAVE_PREFIX) + std::to_string(next) + "." +
                         std::string(SAVE_EXTENSION));
        if (!data.exists(file)) {
            break;
        }
        ++next;
        nextFree();
    }
    if (!data.writeText(file, saveString)) {
        world.log().error("Save not written: " + quoted(file));
        return false;
    }
    const std::int64_t own = makeNewest(world, data.resolve(file), saves);
    // Newest of all, so first in the list.
    saves.insert(saves.begin(), TextFileEntry{data.resolve(file), own});
    for (std::size_t i = kMaxSaveFiles; i < saves.size(); ++i) {
        data.deleteFile(saves[i].path);  // a failure is logged there; the save itself stands
    }
    if (saves.size() > kMaxSaveFiles) {
        saves.resize(kMaxSaveFiles);
    }
    if (written != nullptr) {
        *written = file;
    }
    return true;
}

std::int64_t SaveSystem::makeNewest(World& world, const std::filesystem::path& full,
                                    const std::vector<TextFileEntry>& others) {
    struct stat info {};
    if (::stat(full.c_str(), &info) != 0) {
        return 0;
    }
    const std::int64_t own = lastWriteNs(info);
    // `others` is newest first.
    if (others.empty() || own > others.front().lastWriteNs) {
        return own;
    }
    const std::int64_t newestOther = others.front().lastWriteNs;
    // The file system's clock ticks coarsely: a save made right after another can get the
    // very same time, and the newest-file rule would then pick whichever the folder lists
    // first. Moving this file just past the newest other keeps the saves in order.
    std::error_code ec;
    const auto current = std::filesystem::last_write_time(full, ec);
    if (!ec) {
        std::filesystem::last_write_time(
            full, current + std::chrono::nanoseconds(newestOther - own + 1), ec);
    }
    if (ec) {
        world.log().warning("Save " + quoted(full) +
                            " may not read back as the newest: " + ec.message());
        return own;
    }
    return newestOther + 1;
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
    if (!Init(world)) {
        world.log().error("Save not written: the save folder " + quoted(SAVE_FOLDER(world)) +
                          " is not there");
        return false;
    }
    // One listing serves both the read of the newest record and the save.
    std::vector<TextFileEntry> saves = listSaves(world);
    Json record = writeRecord(own);
    if (std::optional<Found> previous = newestReadable(world, saves)) {
        for (const auto& field : typeInfoOf<SaveObject>().fields) {
            if (!ownedBy(part, field.name) && previous->value.contains(field.name)) {
                record[field.name] = previous->value[field.name];
            }
        }
    }
    const std::string written = dumpJson(record);
    if (!saveInto(world, saves, written, nullptr)) {
        return false;
    }
    if (text != nullptr) {
        *text = written;
    }
    return true;
}

}  // namespace altar
