#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/force_mode.h"

namespace altar {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
class Simulation;
}  // namespace physics_detail

// Makes its object a simulated body. The colliders on the object and on its descendants
// (down to the next object with a body of its own) make up the body's shape.
//
// A dynamic body is moved by the simulation, which writes its world position and rotation
// back to the object after every physics step; moving the object from logic teleports it.
// A kinematic body is not simulated: it follows its object as logic moves it and pushes
// dynamic bodies out of the way. The body's origin is its object's origin; its centre of mass
// is that point too.
class RigidBody : public Component {
  public:
    float mass = 1.0f;  // kilograms; values of 0 or less are read as a tiny positive mass
    float drag = 0.0f;  // share of the velocity lost per second, as 1 - e^-drag
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    template <class F>
    static void describe(F& f) {
        f.field("mass", &RigidBody::mass);
        f.field("drag", &RigidBody::drag);
        f.field("angularDrag", &RigidBody::angularDrag);
        f.field("useGravity", &RigidBody::useGravity);
        f.field("isKinematic", &RigidBody::isKinematic);
    }

    // These take effect at once. (Writing the fields directly takes effect at the next
    // physics step.) A body released from kinematic starts at rest and falls at once.
    void setKinematic(bool kinematic);
    void setUseGravity(bool gravity);
    void setMass(float kilograms);

    // World-space velocity in metres per second; angular velocity in radians per second.
    // Before the body joins a physics world, the values set are kept and applied on joining.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);

    // Through the body's origin. Ignored on kinematic bodies and outside a physics world.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly with the distance of the body's
    // origin, to nothing at `radius` (a radius of 0 pushes at full strength at any distance).
    // The push is aimed from a point `upwardsModifier` below the explosion, so a positive
    // value also lifts the body.
    void addExplosionForce(float force, Vec3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // A dynamic body that has come to rest sleeps until something touches or moves it.
    bool isSleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class physics_detail::Simulation;

    PhysicsWorld* physics_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;
    Vec3 pendingVelocity_{};
    Vec3 pendingAngularVelocity_{};
};

}  // namespace altar
