#include "platform/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace altar {

WorldShape CapsuleCollider::worldShape() const {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    const float scales[3] = {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
    const int axis = std::clamp(static_cast<int>(direction), 0, 2);
    // The radius follows the larger of the two scales across the capsule's axis.
    const float across = std::max(scales[(axis + 1) % 3], scales[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    const float length = std::abs(height) * scales[axis];
    return WorldShape::capsule(t.transformPoint(center), t.rotation(), axis, r,
                               std::max(0.0f, length * 0.5f - r));
}

}  // namespace altar
