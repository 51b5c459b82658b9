/*
 * Stores each win as an integer preference; reading and writing both build their key through
 * KeyOf, so they agree on it.
 */
#include "level/completed_levels.h"

#include "level/data/node_so.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"

namespace altar {

std::string CompletedLevels::KeyOf(const NodeSO& level) {
    // Levels with the same asset name share one record, and a renamed asset starts without one.
    return "completed_" + level.assetName();
}

bool CompletedLevels::IsCompleted(const World& world, const NodeSO& level) {
    const PreferenceStore* prefs = world.service<PreferenceStore>();
    // A missing store or a missing key reads as not completed, and so does a value other than 1.
    return prefs != nullptr && prefs->getInt(KeyOf(level), 0) == 1;
}

void CompletedLevels::MarkCompleted(World& world, const NodeSO& level) {
    PreferenceStore* prefs = world.service<PreferenceStore>();
    if (prefs == nullptr) {
        world.log().error("No preference store; level '" + level.resourcePath() +
                          "' is not kept as completed");
        return;
    }
    prefs->setInt(KeyOf(level), 1);
}

}  // namespace altar
