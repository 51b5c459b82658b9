/*
 * Forwards body settings, velocities and pushes to the Bullet body held in record_, which is null
 * while the component is outside a physics world. Settings are stored in the fields first and then
 * handed over through refreshBody; velocities are also kept in the pending members, which the
 * getters return while there is no record. Explosions are turned into one push and go through
 * addForce. Enabling looks up the PhysicsWorld service and joins it; disabling and destroying both
 * leave it.
 */
#include "platform/physics/rigid_body.h"

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/records.h"
#include "platform/physics/physics_world.h"
#include "platform/world/world.h"

namespace altar {

using physics_detail::fromBullet;
using physics_detail::toBullet;

void RigidBody::setKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (physics_ != nullptr) {
        physics_->refreshBody(*this);
    }
}

void RigidBody::setUseGravity(bool gravity) {
    useGravity = gravity;
    if (physics_ != nullptr) {
        physics_->refreshBody(*this);
    }
}

void RigidBody::setMass(float kilograms) {
    mass = kilograms;
    if (physics_ != nullptr) {
        physics_->refreshBody(*this);
    }
}

Vec3 RigidBody::velocity() const {
    return record_ != nullptr ? fromBullet(record_->rigid->getLinearVelocity()) : pendingVelocity_;
}

// On a kinematic body the value is only kept in pendingVelocity_, while velocity() goes on reading
// the Bullet body.
void RigidBody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    if (record_ != nullptr && !record_->kinematic) {
        record_->rigid->setLinearVelocity(toBullet(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        record_->rigid->activate(true);
    }
}

Vec3 RigidBody::angularVelocity() const {
    return record_ != nullptr ? fromBullet(record_->rigid->getAngularVelocity())
                              : pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 w) {
    pendingAngularVelocity_ = w;
    if (record_ != nullptr && !record_->kinematic) {
        record_->rigid->setAngularVelocity(toBullet(w));
        record_->rigid->activate(true);
    }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    if (record_ == nullptr || record_->kinematic) {
        return;
    }
    btRigidBody& body = *record_->rigid;
    const btVector3 f = toBullet(force);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Multiplying by the mass cancels Bullet's later division: 3 on a body of mass 4
            // becomes a force of 12, which accelerates it by 3.
            body.applyCentralForce(f * body.getMass());
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // Adds straight to the velocity, so the mass plays no part.
            body.setLinearVelocity(body.getLinearVelocity() + f);
            break;
    }
    body.activate(true);
}

void RigidBody::addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (record_ == nullptr || record_->kinematic) {
        return;
    }
    const Vec3 at = transform().position();
    const float reach = distance(at, position);
    if (radius > 0 && reach >= radius) {
        return;
    }
    // With a radius of 10 and a reach of 4 the push keeps 0.6 of its force. The test above keeps
    // this factor from reaching zero or going negative.
    const float falloff = radius > 0 ? 1.0f - reach / radius : 1.0f;
    Vec3 away = (at - (position - Vec3::up() * upwardsModifier)).normalized();
    // A body exactly at the aim point has no direction away from it, so it is pushed straight up.
    if (away.lengthSquared() == 0) {
        away = Vec3::up();
    }
    addForce(away * (force * falloff), mode);
}

bool RigidBody::isSleeping() const {
    return record_ != nullptr && !record_->kinematic && !record_->rigid->isActive();
}

void RigidBody::wakeUp() {
    if (record_ != nullptr && !record_->kinematic) {
        record_->rigid->activate(true);
    }
}

void RigidBody::onEnable() {
    if (PhysicsWorld* physics = world().service<PhysicsWorld>()) {
        physics->addBody(*this);
    }
}

void RigidBody::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeBody(*this);
    }
}

void RigidBody::onDestroy() {
    if (physics_ != nullptr) {
        physics_->removeBody(*this);
    }
}

}  // namespace altar
