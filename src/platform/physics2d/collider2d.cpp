/*
 * Joins a collider to the 2D physics world when it is enabled, takes it out when it is disabled or
 * destroyed, and answers state queries from its record.
 */
#include "platform/physics2d/collider2d.h"

#include "platform/physics2d/detail/records.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return record_ != nullptr && record_->body != nullptr ? record_->body->rigidbody : nullptr;
}

// A record alone is not enough: it can exist without a fixture, and then the collider takes no
// part.
bool Collider2D::isInWorld() const {
    return record_ != nullptr && record_->fixture != nullptr;
}

void Collider2D::onEnable() {
    if (PhysicsWorld2D* physics = world().service<PhysicsWorld2D>()) {
        physics->addCollider(*this);
    }
}

void Collider2D::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeCollider(*this);
    }
}

void Collider2D::onDestroy() {
    if (physics_ != nullptr) {
        physics_->removeCollider(*this);
    }
}

}  // namespace altar
