#pragma once

#include "platform/physics/collider.h"

namespace altar {

// A box of `size` (full edge lengths in local space) around `center`.
class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::one();

    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("size", &BoxCollider::size);
    }

    WorldShape worldShape() const override;

  protected:
    ShapeFields shapeFields() const override { return {center, size, 0, 0, 0, isTrigger}; }
};

}  // namespace altar
