#pragma once

#include "platform/physics/collider.h"

namespace altar {

// A sphere around `center`; a non-uniform scale grows it by the largest axis scale.
class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("radius", &SphereCollider::radius);
    }

    WorldShape worldShape() const override;

  protected:
    ShapeFields shapeFields() const override { return {center, {}, radius, 0, 0, isTrigger}; }
};

}  // namespace altar
