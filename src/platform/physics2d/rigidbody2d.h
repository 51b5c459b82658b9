#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

class PhysicsWorld2D;
namespace physics2d_detail {
struct BodyRecord;
class Simulation;
}  // namespace physics2d_detail

// Makes its object a simulated 2D body in the x-y plane. There is no gravity: the arena is
// seen from above, and bodies move by the velocities logic gives them. The 2D colliders on
// the object and on its descendants (down to the next object with a body of its own) make up
// the body's shape.
//
// A dynamic body is pushed by what it meets and writes its position and turn about z back to
// its object after every physics step; moving the object from logic teleports it. A kinematic
// body is never pushed: it moves by its velocity or by movePosition, follows its object when
// logic moves it, and pushes dynamic bodies out of its way.
class Rigidbody2D : public Component {
  public:
    bool isKinematic = false;
    float mass = 1;  // values of 0 or less are read as a tiny positive mass
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;

    template <class F>
    static void describe(F& f) {
        f.field("isKinematic", &Rigidbody2D::isKinematic);
        f.field("mass", &Rigidbody2D::mass);
        f.field("linearDrag", &Rigidbody2D::linearDrag);
        f.field("angularDrag", &Rigidbody2D::angularDrag);
        f.field("freezeRotation", &Rigidbody2D::freezeRotation);
    }

    // World units per second. Before the body joins a 2D world the value is kept and applied
    // on joining. Values that are not finite are refused with an error line.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    // A turning push (mass x units² per second); ignored on kinematic bodies and outside a
    // 2D world.
    void addAngularImpulse(float impulse);
    // Moves the body to `position` during the next physics step, meeting what lies on the
    // way (a teleport would not); its velocity is the same before and after.
    void movePosition(Vec2 position);
    // Where the body is in the 2D world (its object's position before it joins one).
    Vec2 position() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class physics2d_detail::Simulation;

    PhysicsWorld2D* physics_ = nullptr;
    physics2d_detail::BodyRecord* record_ = nullptr;
    Vec2 pendingVelocity_{};
    float pendingAngularVelocity_ = 0;
};

}  // namespace altar
