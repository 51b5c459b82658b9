#include "platform/physics/detail/bullet_world.h"

namespace altar::physics_detail {

BulletWorld::BulletWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders and triggers are refreshed in the broadphase when they move, so the
    // world need not recompute every box on every step.
    world_->setForceUpdateAllAabbs(false);
}

BulletWorld::~BulletWorld() = default;

}  // namespace altar::physics_detail
