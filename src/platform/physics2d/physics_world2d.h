#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/math/vec.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics2d/debug_shape2d.h"
#include "platform/physics2d/raycast_hit2d.h"
#include "platform/world/frame_system.h"

namespace altar {

class Collider2D;
class Rigidbody2D;
class World;
namespace physics2d_detail {
class Simulation;
}

// The 2D physics of a world (the top-down arena): add it with
// `world.addService<PhysicsWorld2D>(world)`. It runs beside the 3D PhysicsWorld on the same
// fixed steps; the two never meet.
//
// Frame placement. Each of the world's fixed physics steps (0.02 s of scaled time, none while
// the time scale is 0), after the components' onPhysicsStep:
//   1. picks up changes made by logic: colliders and bodies added or removed, field values,
//      objects moved, re-parented or put on another layer;
//   2. advances the simulation by one step;
//   3. writes the position and turn of every moving body back to its object;
//   4. notifies listeners (CollisionListener2D): trigger exits, then trigger enters, then
//      collision enters; each kind in ascending order of the pair's registration numbers
//      (lower number first, then higher). For one contact the side with the lower number
//      hears first; on one side, the components of the collider's object in their order,
//      then those of its body's object when that is another object.
// After the late updates of every frame the placements are picked up again, so queries in
// the next frame see what logic moved. syncTransforms() does it at once.
//
// Pairs. A trigger pair is a trigger and any other collider that overlap, of which at least
// one is on a dynamic body (two static or kinematic colliders never meet). It ends with an
// exit when they separate or one is disabled or deactivated, without a call when one is
// destroyed. A collision enter is reported once when solid colliders of a dynamic body and of
// another body or a static collider start touching. Colliders of one body never pair, and
// two layers pair only where the collision matrix lets them.
//
// Layers. The engine tells layers apart by 16 category bits, so the world maps at most 16 of
// the 32 object layers: those named with mapLayer or by a CollisionMatrix2D, and any layer a
// collider joins on while there is room. A collider on a layer that cannot be mapped is
// refused (logged) and takes no part. A layer mask handed to a query must name mapped layers
// only; kAllLayers means every layer. A mask that names a layer the world does not map is
// refused with an error line and the query finds nothing: mappedLayers() & ~mask is the way
// to say "all but these".
//
// Queries run at once and include trigger colliders. A ray that starts inside a collider
// does not hit that collider. raycastAll lists hits nearest first, equal distances in
// ascending registration order; raycast returns the first of them. Overlap tests are exact
// and touching counts. Each collider gets its registration number the first time it joins
// and keeps it while it exists, also while disabled. Result pointers stay valid until the end
// of the frame.
class PhysicsWorld2D final : public FrameSystem {
  public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    void onPhysicsStep(World& world, float seconds) override;
    void onAfterLateUpdate(World& world) override;

    // ---- layers -------------------------------------------------------------------------
    // Gives `layer` (0 to 31) one of the 16 engine categories; false (logged) when it is out
    // of range or all 16 are taken. Mapping a mapped layer again does nothing.
    bool mapLayer(int layer);
    bool isLayerMapped(int layer) const;
    LayerMask mappedLayers() const;
    // Whether colliders on layers a and b push each other and form trigger pairs (all pairs
    // do until told otherwise). Both layers are mapped on the way.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    // ---- queries ----------------------------------------------------------------------
    // `maxDistance` may be infinite (the ray then reaches past every collider). A direction of
    // zero length, a distance of zero or less, values that are not finite and masks naming
    // unmapped layers are refused with an error line and hit nothing.
    std::optional<RaycastHit2D> raycast(Vec2 origin, Vec2 direction,
                                        float maxDistance = std::numeric_limits<float>::infinity(),
                                        LayerMask mask = kAllLayers) const;
    std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction,
                                         float maxDistance = std::numeric_limits<float>::infinity(),
                                         LayerMask mask = kAllLayers) const;
    // Colliders touching a box of full edges `size` turned by `angle` degrees, or a circle;
    // in ascending registration order. Sizes of zero or less are refused with an error line.
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle = 0,
                                        LayerMask mask = kAllLayers) const;
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius,
                                           LayerMask mask = kAllLayers) const;

    // Picks up objects moved by logic now rather than at the next step or frame end.
    void syncTransforms();

    // Every collider in the world, in registration order, for the debug view.
    std::vector<DebugShape2D> debugShapes() const;
    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

  private:
    friend class Collider2D;
    friend class Rigidbody2D;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);
    void syncFresh();

    std::unique_ptr<physics2d_detail::Simulation> simulation_;
};

}  // namespace altar
