#pragma once

#include <box2d/b2_world.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics2d/debug_shape2d.h"
#include "platform/physics2d/detail/layer_map.h"
#include "platform/physics2d/detail/records.h"
#include "platform/physics2d/raycast_hit2d.h"

namespace altar {
class Log;
class Rigidbody2D;
class SceneObject;
}  // namespace altar

namespace altar::physics2d_detail {

// Two registration numbers, the lower first: the same key the 3D world orders its pairs by.
using physics_detail::PairKey;

// Two colliders of a trigger pair or a touching pair, `first` with the lower number.
struct ContactPair {
    PairKey key;
    Handle<Collider2D> first;
    Handle<Collider2D> second;
};

// The bookkeeping behind PhysicsWorld2D: which engine body and fixture stands for which
// collider and Rigidbody2D, keeping them in step with the scene, the step, the notifications
// and the queries.
class Simulation {
  public:
    explicit Simulation(Log& log);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    void addCollider(Collider2D& collider);
    void removeCollider(Collider2D& collider);
    void addBody(Rigidbody2D& body);
    void removeBody(Rigidbody2D& body);

    void sync();
    // The same for colliders and bodies added since the last sync only: queries run it, so
    // what was just added and then sized or placed is seen at once.
    void syncFresh();
    void step(float seconds);

    bool mapLayer(int layer);
    LayerMask mappedLayers() const { return layers_.mapped(); }
    bool isLayerMapped(int layer) const { return layers_.slotOf(layer).has_value(); }
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return layers_.collides(a, b); }

    std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                      LayerMask mask, bool nearestOnly, std::string_view query);
    std::vector<Collider2D*> overlapBox(Vec2 center, Vec2 size, float angle, LayerMask mask);
    std::vector<Collider2D*> overlapCircle(Vec2 center, float radius, LayerMask mask);
    std::vector<DebugShape2D> debugShapes();
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }

    // Gives a dynamic body the mass of its Rigidbody2D, spread over its current shape.
    void applyMass(BodyRecord& body);

  private:
    BodyRecord* bodyFor(const SceneObject& object) const;
    ShapeKey shapeKeyOf(const ColliderRecord& record) const;
    void attach(ColliderRecord& record, BodyRecord* body);
    void detach(ColliderRecord& record);
    void rebuildFixture(ColliderRecord& record, const ShapeKey& key);
    void syncCollider(ColliderRecord& record);
    void syncBody(BodyRecord& body);
    void applySettings(BodyRecord& body);
    void refilterAll();
    void writeBack();
    void notifyContacts();
    bool checkMask(LayerMask mask, std::string_view query) const;
    bool seesLayer(const ColliderRecord& record, LayerMask mask) const;
    std::vector<Collider2D*> overlap(const b2Shape& shape, LayerMask mask);
    const std::optional<b2AABB>& extent();
    void logShapeRefusal(const ColliderRecord& record, const ShapeKey& key) const;

    Log& log_;
    b2World engine_;  // declared first: destroyed last, with every engine body still in it
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject_;
    LayerMap layers_;
    bool filtersDirty_ = false;
    std::vector<ContactPair> triggers_;  // overlapping after the last step, ascending
    std::vector<PairKey> touches_;       // touching after the last step, ascending
    std::vector<Handle<Collider2D>> freshColliders_;
    std::vector<Handle<Rigidbody2D>> freshBodies_;
    std::uint64_t nextNumber_ = 1;
    std::optional<b2AABB> extent_;  // around every fixture, for rays without a length
};

}  // namespace altar::physics2d_detail
