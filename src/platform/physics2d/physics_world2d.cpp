/*
 * Puts the 2D simulation into the world's frame: each fixed step advances it, and each late update
 * picks up moved objects again. The state lives in the `Simulation` object, to which layer
 * settings, queries and counts are forwarded. Colliders and bodies join and leave through private
 * methods that also keep their `physics_` pointer in line with membership, which the components
 * use to tell whether they have anything to leave.
 */
#include "platform/physics2d/physics_world2d.h"

#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/detail/simulation.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar {

PhysicsWorld2D::PhysicsWorld2D(World& world)
    : simulation_(std::make_unique<physics2d_detail::Simulation>(world.log())) {
    // Components that came alive before the service did join now (bodies first, so their
    // colliders are made once).
    for (Rigidbody2D* body : world.findAll<Rigidbody2D>()) {
        // Bodies not yet created or not active are passed over; they join from their own
        // `onEnable` later.
        if (body->isCreated() && body->isActiveAndEnabled()) {
            addBody(*body);
        }
    }
    for (Collider2D* collider : world.findAll<Collider2D>()) {
        if (collider->isCreated() && collider->isActiveAndEnabled()) {
            addCollider(*collider);
        }
    }
}

// Defined here because the header only declares `Simulation`, and `unique_ptr` needs the complete
// type to delete it.
PhysicsWorld2D::~PhysicsWorld2D() = default;

void PhysicsWorld2D::onPhysicsStep(World&, float seconds) {
    simulation_->step(seconds);
}

void PhysicsWorld2D::onAfterLateUpdate(World&) {
    simulation_->sync();
}

bool PhysicsWorld2D::mapLayer(int layer) {
    return simulation_->mapLayer(layer);
}

bool PhysicsWorld2D::isLayerMapped(int layer) const {
    return simulation_->isLayerMapped(layer);
}

LayerMask PhysicsWorld2D::mappedLayers() const {
    return simulation_->mappedLayers();
}

void PhysicsWorld2D::setLayerCollision(int a, int b, bool collide) {
    simulation_->setLayerCollision(a, b, collide);
}

bool PhysicsWorld2D::layersCollide(int a, int b) const {
    return simulation_->layersCollide(a, b);
}

std::optional<RaycastHit2D> PhysicsWorld2D::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                                    LayerMask mask) const {
    auto hits = simulation_->raycast(origin, direction, maxDistance, mask, true, "raycast");
    // A miss and a refused query both give an empty list, so the caller sees the same `nullopt`
    // for either.
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld2D::raycastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                                     LayerMask mask) const {
    return simulation_->raycast(origin, direction, maxDistance, mask, false, "raycastAll");
}

std::vector<Collider2D*> PhysicsWorld2D::overlapBox(Vec2 center, Vec2 size, float angle,
                                                    LayerMask mask) const {
    return simulation_->overlapBox(center, size, angle, mask);
}

std::vector<Collider2D*> PhysicsWorld2D::overlapCircle(Vec2 center, float radius,
                                                       LayerMask mask) const {
    return simulation_->overlapCircle(center, radius, mask);
}

void PhysicsWorld2D::syncTransforms() {
    simulation_->sync();
}

std::vector<DebugShape2D> PhysicsWorld2D::debugShapes() const {
    return simulation_->debugShapes();
}

std::size_t PhysicsWorld2D::colliderCount() const {
    return simulation_->colliderCount();
}

std::size_t PhysicsWorld2D::bodyCount() const {
    return simulation_->bodyCount();
}

void PhysicsWorld2D::addCollider(Collider2D& collider) {
    // Set before the simulation takes the collider, so the link is already there while it is being
    // registered.
    collider.physics_ = this;
    simulation_->addCollider(collider);
}

void PhysicsWorld2D::removeCollider(Collider2D& collider) {
    simulation_->removeCollider(collider);
    collider.physics_ = nullptr;
}

void PhysicsWorld2D::addBody(Rigidbody2D& body) {
    body.physics_ = this;
    simulation_->addBody(body);
}

// Lets a body bring recent changes into the engine in the middle of a frame; `addAngularImpulse`
// needs this before it relies on the mass.
void PhysicsWorld2D::syncFresh() {
    simulation_->syncFresh();
}

void PhysicsWorld2D::removeBody(Rigidbody2D& body) {
    // The simulation lets go first, then the link is cleared. A second removal is thus avoided
    // when `onDestroy` follows `onDisable`, as both check the pointer.
    simulation_->removeBody(body);
    body.physics_ = nullptr;
}

}  // namespace altar
