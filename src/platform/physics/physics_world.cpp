/*
 * Gives the world's frame loop, game code and the physics components one front to the simulation,
 * which holds all the state. Components already active join in the constructor; later ones come
 * through the private add, remove and refresh calls, open to Collider and RigidBody as friends.
 * Each fixed step runs a whole simulation step, while the end of a frame only syncs placements.
 */
#include "platform/physics/physics_world.h"

#include <cmath>

#include "platform/physics/collider.h"
#include "platform/physics/detail/simulation.h"
#include "platform/physics/rigid_body.h"
#include "platform/world/world.h"

namespace altar {

PhysicsWorld::PhysicsWorld(World& world)
    : simulation_(std::make_unique<physics_detail::Simulation>(*this, world.log())) {
    // Components that came alive before the service did join now (bodies first, so their
    // colliders need not move twice).
    for (RigidBody* body : world.findAll<RigidBody>()) {
        if (body->isCreated() && body->isActiveAndEnabled()) {
            addBody(*body);
        }
    }
    for (Collider* collider : world.findAll<Collider>()) {
        if (collider->isCreated() && collider->isActiveAndEnabled()) {
            addCollider(*collider);
        }
    }
}

// Defined here, where Simulation is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::onPhysicsStep(World&, float seconds) {
    simulation_->step(seconds);
}

void PhysicsWorld::onAfterLateUpdate(World&) {
    simulation_->sync();
}

Vec3 PhysicsWorld::gravity() const {
    return simulation_->gravity();
}

void PhysicsWorld::setGravity(Vec3 gravity) {
    simulation_->setGravity(gravity);
}

// The queries can be const although Simulation::overlap is not: constness stops at the unique_ptr,
// and the simulation behind it may still take in fresh colliders.
std::vector<Collider*> PhysicsWorld::overlapBox(Vec3 center, Vec3 halfExtents, Quat orientation,
                                                LayerMask mask) const {
    // Normalizing lets a caller pass a quaternion that has drifted from unit length without
    // distorting the box.
    return simulation_->overlap(WorldShape::box(center, orientation.normalized(), halfExtents),
                                mask);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius,
                                                   LayerMask mask) const {
    return simulation_->overlap(WorldShape::sphere(center, radius), mask);
}

bool PhysicsWorld::checkSphere(Vec3 center, float radius, LayerMask mask) const {
    return simulation_->overlapsAny(WorldShape::sphere(center, radius), mask);
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                LayerMask mask) const {
    // With nearestOnly set the list holds at most one hit, already chosen by distance and then
    // registration order, so the front is the answer.
    auto hits = simulation_->raycast(origin, direction, maxDistance, mask, true);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 LayerMask mask) const {
    return simulation_->raycast(origin, direction, maxDistance, mask, false);
}

// A full sync, unlike the one queries run for themselves, which covers only what was added since
// the last sync.
void PhysicsWorld::syncTransforms() {
    simulation_->sync();
}

std::vector<DebugShape> PhysicsWorld::debugShapes() const {
    return simulation_->debugShapes();
}

std::size_t PhysicsWorld::colliderCount() const {
    return simulation_->colliderCount();
}

std::size_t PhysicsWorld::bodyCount() const {
    return simulation_->bodyCount();
}

void PhysicsWorld::addCollider(Collider& collider) {
    simulation_->addCollider(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    simulation_->removeCollider(collider);
}

void PhysicsWorld::refreshCollider(Collider& collider) {
    simulation_->refreshCollider(collider);
}

void PhysicsWorld::addBody(RigidBody& body) {
    simulation_->addBody(body);
}

void PhysicsWorld::removeBody(RigidBody& body) {
    simulation_->removeBody(body);
}

void PhysicsWorld::refreshBody(RigidBody& body) {
    simulation_->refreshBody(body);
}

}  // namespace altar
