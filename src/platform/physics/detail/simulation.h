#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/debug_shape.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/records.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/world_shape.h"

namespace altar {
class Collider;
class Log;
class PhysicsWorld;
class RigidBody;
class SceneObject;
}  // namespace altar

namespace altar::physics_detail {

// The bookkeeping behind PhysicsWorld: which engine object stands for which collider and
// body, keeping them in step with the scene, the step itself, and the queries.
class Simulation {
  public:
    Simulation(PhysicsWorld& owner, Log& log);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void refreshCollider(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void refreshBody(RigidBody& body);

    // Takes over changes logic made to fields, transforms and the hierarchy.
    void sync();
    // The same for colliders and bodies added since the last sync only: queries run this, so
    // what was just added and then sized or placed is seen at once.
    void syncFresh();
    // sync, one engine step, write-back, notifications.
    void step(float seconds);

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 gravity);

    std::vector<Collider*> overlap(const WorldShape& shape, LayerMask mask);
    bool overlapsAny(const WorldShape& shape, LayerMask mask);
    std::vector<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                    bool nearestOnly);
    std::vector<DebugShape> debugShapes() const;
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

  private:
    // The body a collider on `object` belongs to: on the object itself or its nearest
    // ancestor with one; bodyAbove looks at the ancestors only.
    BodyRecord* bodyFor(const SceneObject& object) const;
    BodyRecord* bodyAbove(const SceneObject& object) const;
    void attach(ColliderRecord& record, BodyRecord* body);
    void detach(ColliderRecord& record);
    void rehome(ColliderRecord& record, BodyRecord* body);
    void placeOwnObject(ColliderRecord& record);
    void moveOwnObject(ColliderRecord& record);
    PartPose partPose(const ColliderRecord& record, const BodyRecord& body) const;
    void markDirty(BodyRecord& body);
    void flushDirty();
    void rebuildBody(BodyRecord& body);
    void applySettings(BodyRecord& body);
    bool settingsChanged(const BodyRecord& body) const;
    void moveBody(BodyRecord& body);
    void syncBody(BodyRecord& body);
    void syncCollider(ColliderRecord& record);
    void placed();
    void wakeAround(const btCollisionObject& object);
    void wakeAround(const btVector3& lo, const btVector3& hi);

    // After a step: a kinematic body that stood still goes to sleep; a dynamic one that
    // moved is written back to its object.
    void settleKinematic(BodyRecord& body, float seconds);
    void writeBack(BodyRecord& body);
    std::vector<TriggerPair> overlappingTriggerPairs() const;
    void notifyContacts();

    // Calls visit(const ColliderRecord&) for every collider whose engine box meets `bounds`.
    template <class Visit>
    void visitCandidates(const Bounds& bounds, Visit visit) const;

    PhysicsWorld& owner_;
    Log& log_;
    BulletWorld engine_;  // declared first: every record leaves it before it goes
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject_;
    std::vector<BodyRecord*> dirty_;
    std::vector<Handle<Collider>> freshColliders_;
    std::vector<Handle<RigidBody>> freshBodies_;
    ContactTracker contacts_;
    std::uint64_t nextNumber_ = 1;
    std::size_t placedSinceRebalance_ = 0;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace altar::physics_detail
