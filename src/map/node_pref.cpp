/*
 * Keeps a per-level record of collected points as text in the preference store, with playerData as
 * its copy in memory. onCreate loads the record, and onStart looks up the current level's entry,
 * adding it if needed, when a level controller is set. Collecting goes through TryUnlockNodeState,
 * which gives the holder a point, then marks the entry and saves. The entry must exist by then,
 * because marking does not create one.
 */
#include "map/node_pref.h"

#include <algorithm>

#include "map/record_json.h"
#include "platform/core/scene_object.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {

Handle<NodePref> NodePref::Instance;

namespace {

// Points into the list itself, so the caller can change the entry in place; null when no entry has
// the id.
OneTimeCollectibleNodePointData* entryFor(PlayerData& data, std::int32_t id) {
    auto& list = data.collectibleNodePointList;
    auto it = std::find_if(list.begin(), list.end(),
                           [id](const OneTimeCollectibleNodePointData& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

void NodePref::onCreate() {
    if (Instance && Instance.get() != this) {
        world().destroy(object());
    } else {
        Instance = this;
    }
    LoadData();
}

void NodePref::onStart() {
    if (gm) {
        LoadNodePointUnlockState();
    }
}

PreferenceStore* NodePref::prefs() const {
    PreferenceStore* store = world().service<PreferenceStore>();
    if (store == nullptr) {
        log().error("NodePref: no preference store, the level point record is not kept");
    }
    return store;
}

std::optional<std::int32_t> NodePref::currentLevelId() const {
    const CurrentLevelSource* controller = gm.get();
    const NodeSO* node = controller != nullptr ? controller->CurrentLevelNode() : nullptr;
    if (node == nullptr) {
        // A missing controller and a controller without a node give the same empty result, so no
        // real id has to stand for "no level".
        return std::nullopt;
    }
    return node->id;
}

PlayerData NodePref::parsed(const std::string& text) const {
    std::string problem;
    if (std::optional<PlayerData> data = readRecordText<PlayerData>(text, &problem)) {
        return *data;
    }
    // Starting over from an empty record beats refusing every level point from now on; the
    // text stays stored until the next save replaces it.
    log().warning("NodePref: the text under \"" + std::string(DATA_KEY) + "\" cannot be read (" +
                  problem + "); using an empty record");
    return PlayerData{};
}

void NodePref::LoadData() {
    PreferenceStore* store = prefs();
    if (store == nullptr) {
        playerData = PlayerData{};
        return;
    }
    if (!store->hasKey(DATA_KEY)) {
        playerData = PlayerData{};
        // Writes the empty record at once, so the key exists from the first load on.
        SaveData();
        return;
    }
    playerData = parsed(store->getString(DATA_KEY));
}

void NodePref::SaveData() {
    if (PreferenceStore* store = prefs()) {
        store->setString(DATA_KEY, writeRecordText(playerData));
    }
}

void NodePref::SaveDataFromSaveObject(const std::string& json) {
    if (PreferenceStore* store = prefs()) {
        // Only the stored text changes. playerData keeps its old content until LoadData or
        // GetPlayerDataString reads the store, and a SaveData before that replaces this text.
        store->setString(DATA_KEY, json);
    }
}

std::string NodePref::GetPlayerDataString() {
    PreferenceStore* store = prefs();
    if (store == nullptr) {
        return {};
    }
    std::string text = store->getString(DATA_KEY);
    // Reading the text also replaces playerData, so unsaved changes in memory are lost. Unreadable
    // text is returned as stored, while playerData becomes empty.
    playerData = parsed(text);
    return text;
}

void NodePref::OnClearPlayerData() {
    if (PreferenceStore* store = prefs()) {
        store->deleteAll();
    }
}

void NodePref::LoadNodePointUnlockState() {
    const std::optional<std::int32_t> id = currentLevelId();
    if (!id) {
        log().warning("NodePref: no current level, its point state is not loaded");
        return;
    }
    OneTimeCollectibleNodePointData* entry = entryFor(playerData, *id);
    if (entry == nullptr) {
        // A level met for the first time gets an uncollected entry, which OnUnlockNodePointState
        // must find later to mark it.
        playerData.collectibleNodePointList.push_back({*id, false});
        SaveData();
        entry = &playerData.collectibleNodePointList.back();
    }
    IsNodePointStateUnlocked = entry->IsUnlocked;
}

void NodePref::TryUnlockNodeState() {
    IsNodePointStateUnlocked = true;
    if (NodeHolder* holder = nodeHolder.get(); holder != nullptr && holder->GetNodeSystem()) {
        holder->GetNodeSystem()->AddNodePoint();
    } else {
        log().error("NodePref: no node holder, the collected point is not added");
    }
    OnUnlockNodePointState();
}

void NodePref::OnUnlockNodePointState() {
    const std::optional<std::int32_t> id = currentLevelId();
    OneTimeCollectibleNodePointData* entry = id ? entryFor(playerData, *id) : nullptr;
    if (entry == nullptr) {
        return;
    }
    entry->IsUnlocked = true;
    // unlockedPoints is part of the record, so it has to be refreshed before SaveData writes the
    // text.
    SaveNodePoints();
    SaveData();
}

void NodePref::LoadNodePoints() {
    log().info(std::to_string(playerData.unlockedPoints));
    if (NodeHolder* holder = nodeHolder.get(); holder != nullptr && holder->GetNodeSystem()) {
        // Replaces the holder's count instead of adding to it, so repeated calls do not pile up
        // points.
        holder->GetNodeSystem()->SetNodePoint(playerData.unlockedPoints);
    } else {
        log().error("NodePref: no node holder, the stored points are not set");
    }
}

void NodePref::SaveNodePoints() {
    playerData.unlockedPoints =
        static_cast<std::int32_t>(playerData.collectibleNodePointList.size());
}

bool NodePref::IsCurrentLevelPointCollected() const {
    const std::optional<std::int32_t> id = currentLevelId();
    if (!id) {
        return false;
    }
    const auto& list = playerData.collectibleNodePointList;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const OneTimeCollectibleNodePointData& e) { return e.id == *id; });
    // A level without an entry counts as not collected; unlike LoadNodePointUnlockState, this
    // query adds none.
    return it != list.end() && it->IsUnlocked;
}

}  // namespace altar
