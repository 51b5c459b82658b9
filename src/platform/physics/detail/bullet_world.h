#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace altar::physics_detail {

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
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace altar::physics_detail
