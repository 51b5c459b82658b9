/*
 * Builds the world box anew from the current transform on each call, halving the scaled edge
 * lengths.
 */
#include "platform/physics/box_collider.h"

#include "platform/core/transform.h"

namespace altar {

WorldShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return WorldShape::box(t.transformPoint(center), t.rotation(),
                           size.scaled(t.lossyScale()) * 0.5f);
}

}  // namespace altar
