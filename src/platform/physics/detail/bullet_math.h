/*
 * Converts vectors, rotations and placements between the engine's types and Bullet's, component by
 * component, with no change of axes or scale.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar::physics_detail {

inline btVector3 toBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 fromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat fromBullet(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// btTransform takes the rotation first, the reverse of the order here.
inline btTransform toBullet(Vec3 position, Quat rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace altar::physics_detail
