#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/debug_shape.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/world/frame_system.h"

namespace altar {

class Collider;
class RigidBody;
class World;
namespace physics_detail {
class Simulation;
}

// The 3D physics of a world: add it with `world.addService<PhysicsWorld>(world)`.
//
// Frame placement. The world's fixed physics steps (0.02 s of scaled time each, none while
// the time scale is 0) each run, after the components' onPhysicsStep:
//   1. pick up changes made by logic: colliders and bodies added or removed, flags and
//      sizes written to the fields, objects moved or re-parented (kinematic bodies and
//      static colliders follow their objects; a moved dynamic body is teleported);
//   2. advance the simulation by one step;
//   3. write the world position and rotation of every moving dynamic body back to its object;
//   4. notify listeners (CollisionListener), in this order: trigger exits, then trigger
//      enters, then collision enters; each kind in ascending order of the pair's registration
//      numbers (lower number first, then higher). For one contact, listeners on the side with
//      the lower number hear first; on one side, the components of the collider's object in
//      their order, then those of its body's object when that is another object.
// After the late updates of every frame the collider placements are refreshed again, so
// queries see what logic moved during the previous frame even on frames without a step.
//
// Triggers. A pair reports trigger enter and exit when at least one of its colliders is a
// trigger; colliders of one body or one object are never paired. A pair ends with an exit
// when the colliders stop overlapping or one of them is disabled or deactivated; when one
// is destroyed, the pair ends without a call. Collision enter is reported once when two
// solid colliders of different bodies (or a body and a static collider) start touching.
//
// Queries. All run at once on the main thread and include trigger colliders. They see
// colliders where the last step or refresh left them (call syncTransforms() to see moves
// made since), except that colliders and bodies added since are seen as they are now.
// Results name the collider; the pointers stay valid until the end of the frame.
//   - Registration numbers: each collider gets one the first time it joins the physics
//     world (which, for objects built in one go, is their creation order) and keeps it while
//     it exists, also across being disabled.
//   - overlapBox and overlapSphere list each collider that touches the shape, in ascending
//     order of registration numbers. An object with two colliders inside appears twice.
//   - raycastAll lists hits nearest first; equal distances in ascending registration order.
//     raycast returns the first of that list. A ray that starts inside a collider does not
//     hit that collider.
//   - Layer masks: a collider is seen when the bit (1 << object.layer()) is in the mask.
class PhysicsWorld final : public FrameSystem {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void onPhysicsStep(World& world, float seconds) override;
    void onAfterLateUpdate(World& world) override;

    Vec3 gravity() const;
    void setGravity(Vec3 gravity);

    // ---- queries ----------------------------------------------------------------------
    std::vector<Collider*> overlapBox(Vec3 center, Vec3 halfExtents,
                                      Quat orientation = Quat::identity(),
                                      LayerMask mask = kAllLayers) const;
    std::vector<Collider*> overlapSphere(Vec3 center, float radius,
                                         LayerMask mask = kAllLayers) const;
    // Whether any collider touches the sphere.
    bool checkSphere(Vec3 center, float radius, LayerMask mask = kAllLayers) const;
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      LayerMask mask = kAllLayers) const;
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction,
                                       float maxDistance = std::numeric_limits<float>::infinity(),
                                       LayerMask mask = kAllLayers) const;

    // Picks up objects moved by logic now rather than at the next step or frame end.
    void syncTransforms();

    // Every collider's outline, in registration order, for the debug view.
    std::vector<DebugShape> debugShapes() const;
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

  private:
    friend class Collider;
    friend class RigidBody;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void refreshBody(RigidBody& body);

    std::unique_ptr<physics_detail::Simulation> simulation_;
};

}  // namespace altar
