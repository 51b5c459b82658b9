#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace altar::physics_detail {

// Decides which pairs the broadphase keeps. A trigger keeps a pair with every collider and
// with every body that has solid parts, whatever the groups say, so the pair cache always
// holds each trigger's candidates; all other pairs follow the groups and masks.
class TriggerPairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// The narrowphase skips every pair with a trigger in it: triggers only report overlaps, which
// the exact tests after the step decide, so no contact points are ever made for them.
class TriggerAwareDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// The engine's world with the parts it is built from, freed in the reverse order of making.
class BulletWorld {
  public:
    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() const { return *world_; }
    btDbvtBroadphase& broadphase() const { return *broadphase_; }
    btCollisionDispatcher& dispatcher() const { return *dispatcher_; }

  private:
    TriggerPairFilter filter_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<TriggerAwareDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace altar::physics_detail
