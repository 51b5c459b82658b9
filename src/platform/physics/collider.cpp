/*
 * Passes a component's enabling, disabling and destruction on to the physics world. Enabling looks
 * the service up; the other calls go through physics_ and do nothing while it is null.
 */
#include "platform/physics/collider.h"

#include "platform/physics/detail/records.h"
#include "platform/physics/physics_world.h"
#include "platform/world/world.h"

namespace altar {

void Collider::setTrigger(bool trigger) {
    isTrigger = trigger;
    if (physics_ != nullptr) {
        physics_->refreshCollider(*this);
    }
}

// Null when there is no record or the record has no body.
RigidBody* Collider::attachedBody() const {
    return record_ != nullptr && record_->body != nullptr ? record_->body->rigidBody : nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        physics->addCollider(*this);
    }
}

void Collider::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeCollider(*this);
    }
}

void Collider::onDestroy() {
    if (physics_ != nullptr) {
        physics_->removeCollider(*this);
    }
}

}  // namespace altar
