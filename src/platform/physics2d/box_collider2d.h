#pragma once

#include "platform/physics2d/collider2d.h"

namespace altar {

// A rectangle of `size` (full edges in the object's local plane) around `offset`, turned with
// its object about the z axis.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};

    template <class F>
    static void describe(F& f) {
        Collider2D::describe(f);
        f.field("size", &BoxCollider2D::size);
    }

    LocalShape2D localShape() const override { return {LocalShape2D::Kind::Box, size, 0}; }
    const char* typeName() const override { return "BoxCollider2D"; }
};

}  // namespace altar
