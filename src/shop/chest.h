#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/time/routine.h"

namespace altar {

// A chest that opens once, at the player's first touch: its closed look is hidden and it
// releases its coins, one a frame, at the centre of its collider.
class Chest : public Component, public CollisionListener {
  public:
    static constexpr const char* kPlayerTag = "Player";

    const Template* coinPrefab = nullptr;
    float openTime = 2;
    bool spawn = false;  // already opened
    std::int32_t spawnCount = 3;
    std::vector<Handle<SceneObject>> selectedVisual;  // the closed chest's look
    Handle<Collider> col;                             // its own collider, found on creation

    template <class F>
    static void describe(F& f) {
        f.field("coinPrefab", &Chest::coinPrefab);
        f.field("openTime", &Chest::openTime);
        f.field("spawn", &Chest::spawn);
        f.field("spawnCount", &Chest::spawnCount);
        f.field("selectedVisual", &Chest::selectedVisual);
    }

    void onCreate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    void touchedBy(const Collider& other);
    void hideVisual();
    Routine ReleaseCoins();
};

}  // namespace altar
