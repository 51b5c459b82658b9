#pragma once

#include "platform/physics/collider.h"

namespace altar {

// A capsule around `center`: `height` is its full length including both rounded ends, along
// the local axis `direction`. A height below twice the radius leaves a sphere.
class CapsuleCollider : public Collider {
  public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    Axis direction = Axis::Y;

    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("radius", &CapsuleCollider::radius);
        f.field("height", &CapsuleCollider::height);
        f.field("direction", &CapsuleCollider::direction);
    }

    WorldShape worldShape() const override;

  protected:
    ShapeFields shapeFields() const override {
        return {center, {}, radius, height, static_cast<int>(direction), isTrigger};
    }
};

}  // namespace altar
