#pragma once

#include "platform/physics2d/collider2d.h"

namespace altar {

// A circle of `radius` around `offset`; the radius grows with the larger of the object's x
// and y scales.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    template <class F>
    static void describe(F& f) {
        Collider2D::describe(f);
        f.field("radius", &CircleCollider2D::radius);
    }

    LocalShape2D localShape() const override { return {LocalShape2D::Kind::Circle, {}, radius}; }
    const char* typeName() const override { return "CircleCollider2D"; }
};

}  // namespace altar
