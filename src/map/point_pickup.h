#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collision_listener.h"

namespace altar {

class SceneObject;

// The level's collectible point: touching it as the player collects the point once.
//
// It copies the collected state when it is created (from NodePref, or from the record when
// NodePref has not loaded the level's state yet) and shows its effect child while the point
// is taken, from the moment it is collected. It collects at most once per level: not again
// during the same play, and not in a later play of a level whose point the record already
// marks as collected, even when this object was created before the record's state for the
// level was loaded. Besides contact, controls can call OnSuccessLevelUnlockNodePoint (a tap).
class PointPickup : public Component, public CollisionListener {
  public:
    bool isLevelUnlocked = false;  // the collected state: copied at creation, set on collecting
    Handle<SceneObject> vfx;       // its first child

    template <class F>
    static void describe(F& f) {
        f.action("OnSuccessLevelUnlockNodePoint", &PointPickup::OnSuccessLevelUnlockNodePoint);
    }

    void onCreate() override;

    // Collects the point unless it has been collected.
    void OnSuccessLevelUnlockNodePoint();

    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

  private:
    void touchedBy(const Collider& other);
    void showEffect();
};

}  // namespace altar
