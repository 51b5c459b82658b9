/*
 * Gives logic one face for a body whether or not it is in the simulation. While `record_` is set,
 * reads and writes go to the engine body, with lengths and angles converted; otherwise velocities
 * live in pending fields and the position in the transform. Setters refuse values that are not
 * finite, since one NaN in the engine would spread to other bodies. Enabling joins the world's
 * physics service, and disabling or destroying leaves it.
 */
#include "platform/physics2d/rigidbody2d.h"

#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics2d/detail/box2d_math.h"
#include "platform/physics2d/detail/records.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {

using physics2d_detail::fromEngine;
using physics2d_detail::kDegreesPerRadian;
using physics2d_detail::kEnginePerUnit;
using physics2d_detail::kRadiansPerDegree;
using physics2d_detail::toEngine;

namespace {

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Vec2 Rigidbody2D::velocity() const {
    return record_ != nullptr ? fromEngine(record_->body->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (!finite(v)) {
        log().error("Rigidbody2D on '" + object().name() + "': the velocity must be finite");
        return;
    }
    pendingVelocity_ = v;
    if (record_ != nullptr) {
        record_->body->SetLinearVelocity(toEngine(v));
        // Only a velocity other than zero wakes the body; stopping one that sleeps leaves it
        // asleep.
        if (v != Vec2{}) {
            record_->body->SetAwake(true);
        }
    }
}

float Rigidbody2D::angularVelocity() const {
    return record_ != nullptr ? record_->body->GetAngularVelocity() * kDegreesPerRadian
                              : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) {
        log().error("Rigidbody2D on '" + object().name() +
                    "': the angular velocity must be finite");
        return;
    }
    pendingAngularVelocity_ = degreesPerSecond;
    if (record_ != nullptr) {
        record_->body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
        if (degreesPerSecond != 0) {
            record_->body->SetAwake(true);
        }
    }
}

// Has no effect outside the simulation or on a kinematic body; nothing is stored for later. An
// impulse of 50 reaches the engine as 50 * 0.1 * 0.1 = 0.5.
void Rigidbody2D::addAngularImpulse(float impulse) {
    if (!std::isfinite(impulse)) {
        log().error("Rigidbody2D on '" + object().name() + "': the impulse must be finite");
        return;
    }
    if (record_ == nullptr) {
        return;
    }
    physics_->syncFresh();  // the mass of a shape sized just now
    // `record_` is tested again because the sync just above may have changed it.
    if (record_ == nullptr || record_->kinematic) {
        return;
    }
    // Lengths are a tenth in the engine, so a moment of inertia is a hundredth.
    record_->body->ApplyAngularImpulse(impulse * kEnginePerUnit * kEnginePerUnit, true);
}

void Rigidbody2D::movePosition(Vec2 position) {
    if (!finite(position)) {
        log().error("Rigidbody2D on '" + object().name() + "': the position must be finite");
        return;
    }
    if (record_ != nullptr) {
        // Only noted here: the next step travels to it, a later call before then replaces it, and
        // `position()` keeps giving the old place meanwhile. Without a record the object jumps at
        // once.
        record_->moveTarget = position;
    } else {
        const Vec3 p = transform().position();
        transform().setPosition({position.x, position.y, p.z});
    }
}

Vec2 Rigidbody2D::position() const {
    if (record_ != nullptr) {
        return fromEngine(record_->body->GetPosition());
    }
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::onEnable() {
    // Without the service nothing happens; its constructor collects bodies that are already active
    // when it is added later.
    if (PhysicsWorld2D* physics = world().service<PhysicsWorld2D>()) {
        physics->addBody(*this);
    }
}

void Rigidbody2D::onDisable() {
    if (physics_ != nullptr) {
        physics_->removeBody(*this);
    }
}

void Rigidbody2D::onDestroy() {
    // After a normal disable the pointer is already null, so this acts only on a body that is
    // still joined.
    if (physics_ != nullptr) {
        physics_->removeBody(*this);
    }
}

}  // namespace altar
