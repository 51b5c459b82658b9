#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"
#include "platform/physics/bounds.h"
#include "platform/physics/world_shape.h"

namespace altar {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderRecord;
class Simulation;
}  // namespace physics_detail

// Base of the box, sphere and capsule colliders: a solid shape, or a trigger volume that
// only reports what enters and leaves it.
//
// While enabled on an active object a collider is part of the physics world: of the rigid
// body on its own object or its nearest ancestor with one, or otherwise a static collider
// that follows its object wherever logic moves it. Without a PhysicsWorld service it does
// nothing.
class Collider : public Component {
  public:
    Vec3 center{};  // in the object's local space, scaled with it
    bool isTrigger = false;

    template <class F>
    static void describe(F& f) {
        f.field("center", &Collider::center);
        f.field("isTrigger", &Collider::isTrigger);
    }

    // Takes effect at once: a trigger stops blocking bodies and starts reporting overlaps.
    // (Writing `isTrigger` directly takes effect at the next physics step.)
    void setTrigger(bool trigger);

    // World-space box around the collider, as its object is placed right now.
    Bounds bounds() const { return worldShape().bounds(); }
    // The body this collider is part of in the physics world, or none.
    RigidBody* attachedBody() const;
    // The shape placed in the world with the object's current transform.
    virtual WorldShape worldShape() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // The authored values the shape is made from (unused ones stay 0), so the physics world
    // can tell from a few comparisons that an unmoved collider kept its shape.
    struct ShapeFields {
        Vec3 center;
        Vec3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
        bool isTrigger = false;
        bool operator==(const ShapeFields&) const = default;
    };

  protected:
    virtual ShapeFields shapeFields() const = 0;

  private:
    friend class PhysicsWorld;
    friend class physics_detail::Simulation;

    PhysicsWorld* physics_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
    std::uint64_t sequence_ = 0;  // first registration with the physics world; orders results
};

}  // namespace altar
