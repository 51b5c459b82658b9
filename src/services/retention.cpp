/*
 * Decides which settings holder serves the run and which optional services exist under it. The
 * first holder of a world registers itself, is kept across scenes and switches its service
 * children; a later one in the same world only queues its own removal. Services then find their
 * settings through Retention::of.
 */
#include "services/retention.h"

#include <string>

#include "platform/world/world.h"

namespace altar {

Handle<Retention> Retention::instance;

const std::vector<Retention::ServiceChild>& Retention::ServiceChildren() {
    static const std::vector<ServiceChild> children{
        {0, "daily rewards", [](const Retention& r) { return r.dailyReward.useDailyReward; }},
        {1, "player level", [](const Retention& r) { return r.playerLevel.usePlayerLevel; }},
        {5, "achievements", [](const Retention& r) { return r.achievements.useAchievements; }},
        {6, "daily challenges",
         [](const Retention& r) { return r.dailyChallenges.useDailyChallenges; }},
        {8, "character selection",
         [](const Retention& r) { return r.characterSelection.useMultipleCharacters; }},
        {9, "collectibles", [](const Retention& r) { return r.collectibles.useCollectibles; }},
    };
    return children;
}

void Retention::onCreate() {
    Retention* first = instance.get();
    // Compares worlds too, so a holder left from another world does not block this one but is
    // replaced as the instance.
    if (first != nullptr && first != this && &first->world() == &world()) {
        // Queued rather than immediate: the world then creates nothing more of this object,
        // neither its other components nor its children.
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossScenes(object());
    for (const ServiceChild& slot : ServiceChildren()) {
        const bool use = slot.use(*this);
        SceneObject* child = object().child(slot.position);
        // A missing child matters only for a service that is switched on; otherwise the slot is
        // passed over silently.
        if (child == nullptr) {
            if (use) {
                log().warning("Retention has no child at position " +
                              std::to_string(slot.position) + " for the " + slot.service +
                              " service");
            }
            continue;
        }
        child->setActive(use);
    }
}

Retention* Retention::of(const Component& service, const Handle<Retention>& authored) {
    if (Retention* r = authored.get()) {
        return r;
    }
    if (auto* above = service.getComponentInParent<Retention>()) {
        return above;
    }
    Retention* run = instance.get();
    // The instance is static, so a holder of another world is turned away here.
    return run != nullptr && &run->world() == &service.world() ? run : nullptr;
}

}  // namespace altar
