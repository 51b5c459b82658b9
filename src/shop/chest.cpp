#include "shop/chest.h"

#include <string>

#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collision.h"
#include "platform/world/world.h"

namespace altar {

void Chest::onCreate() {
    col = getComponent<Collider>();
}

void Chest::onTriggerEnter(Collider& other) {
    touchedBy(other);
}

void Chest::onCollisionEnter(const Collision& collision) {
    if (collision.collider != nullptr) {
        touchedBy(*collision.collider);
    }
}

void Chest::touchedBy(const Collider& other) {
    if (spawn || !other.object().compareTag(kPlayerTag)) {
        return;
    }
    spawn = true;
    // Timer and release belong to the chest: they end with it.
    world().scheduler().after(*this, openTime, [this] { hideVisual(); });
    world().scheduler().start(*this, ReleaseCoins());
    hideVisual();
}

void Chest::hideVisual() {
    for (const Handle<SceneObject>& visual : selectedVisual) {
        if (SceneObject* o = visual.get()) {
            o->setActive(false);
        }
    }
}

Routine Chest::ReleaseCoins() {
    for (std::int32_t i = 0; i < spawnCount; ++i) {
        const Collider* collider = col.get();
        if (coinPrefab == nullptr || collider == nullptr) {
            log().error("Chest '" + object().name() + "': no coinPrefab or collider; no coins");
            co_return;
        }
        SceneObject* parent = object().parent();
        SceneObject* coin =
            copyTemplate(world(), *coinPrefab,
                         CopyPlacement::at(collider->bounds().center, Quat::identity(),
                                           parent != nullptr ? &parent->transform() : nullptr));
        // Numbered from 1, so each coin can be told apart by name.
        if (coin != nullptr) {
            coin->setName(coin->name() + std::to_string(i + 1));
        }
        co_await NextFrame{};
    }
}

}  // namespace altar
