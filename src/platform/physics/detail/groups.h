#pragma once

#include <btBulletDynamicsCommon.h>

namespace altar::physics_detail {

// Who collides with whom in the engine. Static solids meet dynamic bodies only; kinematic
// bodies meet dynamic bodies only. Triggers meet nothing in the narrowphase, but the
// broadphase keeps their pairs with everything: those pairs are where trigger overlaps are
// looked for after each step (see TriggerPairFilter).
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

inline bool isTriggerProxy(const btBroadphaseProxy& proxy) {
    return (proxy.m_collisionFilterGroup & kTriggerGroup) != 0;
}

}  // namespace altar::physics_detail
