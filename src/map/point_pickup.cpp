#include "map/point_pickup.h"

#include "map/node_pref.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"

namespace altar {

void PointPickup::onCreate() {
    vfx = object().childCount() > 0 ? object().child(0) : nullptr;
    NodePref* pref = NodePref::Instance.get();
    // A level's objects are all created before NodePref's start loads the level's state, so
    // the record itself is asked too: otherwise a collected point would always look untaken.
    isLevelUnlocked =
        pref != nullptr && (pref->IsNodePointStateUnlocked || pref->IsCurrentLevelPointCollected());
    showEffect();
}

void PointPickup::showEffect() {
    if (SceneObject* effect = vfx.get()) {
        effect->setActive(isLevelUnlocked);
    }
}

void PointPickup::OnSuccessLevelUnlockNodePoint() {
    NodePref* pref = NodePref::Instance.get();
    if (isLevelUnlocked) {
        return;
    }
    if (pref == nullptr) {
        log().error("PointPickup: no NodePref in the scene, the point is not collected");
        return;
    }
    if (pref->GetNodePointUnlockState() || pref->IsCurrentLevelPointCollected()) {
        isLevelUnlocked = true;
        showEffect();
        return;
    }
    isLevelUnlocked = true;
    pref->TryUnlockNodeState();
    showEffect();  // the player sees the point taken at once
}

void PointPickup::onTriggerEnter(Collider& other) {
    touchedBy(other);
}

void PointPickup::onCollisionEnter(const Collision& collision) {
    if (collision.collider != nullptr) {
        touchedBy(*collision.collider);
    }
}

void PointPickup::touchedBy(const Collider& other) {
    if (other.object().compareTag(NodePref::PLAYER_TAG)) {
        OnSuccessLevelUnlockNodePoint();
    }
}

}  // namespace altar
