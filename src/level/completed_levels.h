#pragma once

#include <string>

namespace altar {

class NodeSO;
class World;

// The levels the player has won at the altar. They are kept in the preference store, one key
// per level ("completed_" and the level's asset name, holding 1), apart from the save files,
// so the map can mark them after a restart.
class CompletedLevels {
  public:
    static std::string KeyOf(const NodeSO& level);
    static bool IsCompleted(const World& world, const NodeSO& level);
    // Logs and keeps nothing without a preference store.
    static void MarkCompleted(World& world, const NodeSO& level);
};

}  // namespace altar
