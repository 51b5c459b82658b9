#include "platform/physics/detail/bullet_world.h"

#include "platform/physics/detail/groups.h"
#include "platform/physics/detail/records.h"

namespace altar::physics_detail {

namespace {

// A body whose colliders are all triggers has no shape of its own to overlap with.
bool isShapelessBody(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (object == nullptr || object->getUserIndex() != static_cast<int>(ObjectRole::Body)) {
        return false;
    }
    return static_cast<const BodyRecord*>(object->getUserPointer())->parts.empty();
}

}  // namespace

bool TriggerPairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (isTriggerProxy(*a) || isTriggerProxy(*b)) {
        return !isShapelessBody(*a) && !isShapelessBody(*b);
    }
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

bool TriggerAwareDispatcher::needsCollision(const btCollisionObject* a,
                                            const btCollisionObject* b) {
    const btBroadphaseProxy* pa = a->getBroadphaseHandle();
    const btBroadphaseProxy* pb = b->getBroadphaseHandle();
    if ((pa != nullptr && isTriggerProxy(*pa)) || (pb != nullptr && isTriggerProxy(*pb))) {
        return false;
    }
    return btCollisionDispatcher::needsCollision(a, b);
}

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerAwareDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders and triggers are refreshed in the broadphase when they move, so the
    // world need not recompute every box on every step.
    world_->setForceUpdateAllAabbs(false);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
}

BulletWorld::~BulletWorld() = default;

}  // namespace altar::physics_detail
