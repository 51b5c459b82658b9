#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

class PhysicsWorld2D;
class Rigidbody2D;
namespace physics2d_detail {
struct ColliderRecord;
class Simulation;
}  // namespace physics2d_detail

// The outline of a 2D collider in its object's local plane (x, y), before scaling.
struct LocalShape2D {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 size;  // a box's full edges
    float radius = 0;
};

// Base of the 2D box and circle colliders: a solid outline in the x-y plane, or a trigger
// area that only reports what enters and leaves it.
//
// While enabled on an active object a collider is part of the 2D physics world: of the
// Rigidbody2D on its own object or its nearest ancestor with one, or otherwise a static
// collider that follows its object wherever logic moves it. Without a PhysicsWorld2D service
// it does nothing. Its object's layer decides what it collides with (the world's collision
// matrix) and which queries see it.
class Collider2D : public Component {
  public:
    Vec2 offset{};  // in the object's local plane, scaled with it
    bool isTrigger = false;

    template <class F>
    static void describe(F& f) {
        f.field("offset", &Collider2D::offset);
        f.field("isTrigger", &Collider2D::isTrigger);
    }

    // The body this collider is part of in the 2D world, or none.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider takes part in the 2D world now (it may be refused, e.g. for a
    // size of zero; the log says why).
    bool isInWorld() const;
    virtual LocalShape2D localShape() const = 0;
    // The content's type name, for error lines.
    virtual const char* typeName() const = 0;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

  private:
    friend class PhysicsWorld2D;
    friend class physics2d_detail::Simulation;

    PhysicsWorld2D* physics_ = nullptr;
    physics2d_detail::ColliderRecord* record_ = nullptr;
    std::uint64_t sequence_ = 0;  // first registration with the 2D world; orders results
};

}  // namespace altar
