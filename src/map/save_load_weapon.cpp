/*
 * Saves two test parts by asset name and loads them back, echoing the text to an optional debug
 * label. C saves and V loads, while R only raises the completion event and loads nothing. What a
 * load finds goes into testlist1, and test1 and test2 stay as they are.
 */
#include "map/save_load_weapon.h"

#include "map/save_system.h"
#include "platform/content/asset_library.h"
#include "platform/input/input.h"
#include "platform/world/world.h"

namespace altar {

Handle<SaveLoadWeapon> SaveLoadWeapon::Instance;

void SaveLoadWeapon::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    if (input->keyWentDown(Key::C)) {
        SaveNodeData();
    }
    if (input->keyWentDown(Key::V)) {
        LoadNodeData();
    }
    if (input->keyWentDown(Key::R)) {
        OnDataHandlerCompleted.raise(this);
    }
}

std::vector<std::string> SaveLoadWeapon::ParseSOToString(const std::vector<const Asset*>& objects) {
    std::vector<std::string> names;
    names.reserve(objects.size());
    for (const Asset* object : objects) {
        // A null part still adds an entry, so names and parts keep the same positions: two parts
        // give two names.
        names.push_back(object != nullptr ? object->assetName() : std::string());
    }
    return names;
}

void SaveLoadWeapon::append(const std::string& line) {
    if (Text* label = dbgText.get()) {
        label->text += line + "\n";
    }
}

bool SaveLoadWeapon::SaveNodeData() {
    SaveObject record;
    record.savedPart = {test1, test2};
    record.savedPartRs = ParseSOToString(record.savedPart);
    std::string text;
    if (!SaveSystem::SaveRecord(world(), SavePart::WeaponParts, record, &text)) {
        return false;
    }
    log().debug(text);  // the raw record, for whoever reads the log file
    append(text);
    return true;
}

void SaveLoadWeapon::LoadNodeData() {
    std::optional<SaveObject> saved = SaveSystem::LoadObject(world());
    if (!saved) {
        log().info("No save");
        append("no save");
        OnDataHandlerCompleted.raise(this);
        return;
    }
    AssetLibrary* library = world().service<AssetLibrary>();
    std::vector<const Asset*> found;
    for (const std::string& name : saved->savedPartRs) {
        // Adds one entry per saved name, null when the asset or the library is missing, so
        // testlist1 ends up as long as savedPartRs.
        found.push_back(library != nullptr ? library->find("WeaponPartSO/" + name) : nullptr);
        append(name);
    }
    testlist1 = found;
}

}  // namespace altar
