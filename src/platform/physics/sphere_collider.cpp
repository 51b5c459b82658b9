/*
 * Places the sphere in the world, sizing it by the largest absolute axis scale: radius 0.5 under
 * scale (1, -3, 2) becomes 1.5.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace altar {

WorldShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    const float scale = std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
    return WorldShape::sphere(t.transformPoint(center), radius * scale);
}

}  // namespace altar
