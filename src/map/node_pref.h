#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "level/current_level_source.h"
#include "map/node_holder.h"
#include "map/player_data.h"
#include "platform/core/component.h"

namespace altar {

class PreferenceStore;

// Remembers, per level, whether the level's one collectible point has been taken, in the
// level point record under "data_key". Collecting adds one node point to the scene's holder.
class NodePref : public Component {
  public:
    static Handle<NodePref> Instance;  // the first one; a later one removes its own object
    static constexpr std::string_view PLAYER_TAG = "Player";
    static constexpr std::string_view DATA_KEY = "data_key";

    PlayerData playerData;
    bool IsNodePointStateUnlocked = false;  // the current level's point has been collected
    Handle<NodeHolder> nodeHolder;
    Handle<CurrentLevelSource> gm;  // the level play controller; its node gives the level id

    template <class F>
    static void describe(F& f) {
        f.field("nodeHolder", &NodePref::nodeHolder);
        f.field("gm", &NodePref::gm);
        f.action("LoadData", &NodePref::LoadData);
        f.action("SaveData", &NodePref::SaveData);
        f.action("OnClearPlayerData", &NodePref::OnClearPlayerData);
        f.action("LoadNodePoints", &NodePref::LoadNodePoints);
        f.action("SaveNodePoints", &NodePref::SaveNodePoints);
    }

    void onCreate() override;
    void onStart() override;

    // ---- the record's storage -----------------------------------------------------------
    void LoadData();
    void SaveData();
    void SaveDataFromSaveObject(const std::string& json);
    std::string GetPlayerDataString();
    PlayerData& GetPlayerData() { return playerData; }
    void SetPlayerData(PlayerData data) { playerData = std::move(data); }
    // Deletes every stored preference of the game, not only the record.
    void OnClearPlayerData();

    // ---- the current level's point ------------------------------------------------------
    void LoadNodePointUnlockState();
    void TryUnlockNodeState();
    void OnUnlockNodePointState();
    bool GetNodePointUnlockState() const { return IsNodePointStateUnlocked; }
    void LoadNodePoints();
    void SaveNodePoints();

    // Whether the record marks the current level's point as collected (false without a level).
    bool IsCurrentLevelPointCollected() const;

  private:
    PreferenceStore* prefs() const;
    std::optional<std::int32_t> currentLevelId() const;
    PlayerData parsed(const std::string& text) const;
};

}  // namespace altar
