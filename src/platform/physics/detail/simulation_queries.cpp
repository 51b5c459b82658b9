/*
 * Answers overlap and ray queries and lists collider outlines for the debug view. A query first
 * takes in newly added colliders and bodies through syncFresh, then lets the engine's broadphase
 * offer candidates by bounding box; the layer mask and the exact shape test decide which of them
 * count. Lists are sorted by the records' sequence, for rays after distance, so their order does
 * not depend on how the broadphase is walked. debugShapes reads the records as they stand, without
 * a sync.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/candidates.h"
#include "platform/physics/detail/simulation.h"

namespace altar::physics_detail {

namespace {

// A ray of unlimited length is traced through the broadphase this far.
constexpr float kLongestRay = 1e6f;

// The layer is read from the object at query time. Layer 3 gives bit 8, which mask 10 (layers 1
// and 3) contains and mask 4 does not.
bool inMask(const ColliderRecord& r, LayerMask mask) {
    return (layerBit(r.collider->object().layer()) & mask) != 0;
}

}  // namespace

std::vector<Collider*> Simulation::overlap(const WorldShape& shape, LayerMask mask) {
    syncFresh();
    std::vector<const ColliderRecord*> found;
    // A box that meets the query's bounds may still hold a shape that misses the query, hence the
    // exact test after the mask.
    visitCandidates(shape.bounds(), [&](const ColliderRecord& r) {
        if (inMask(r, mask) && shapesOverlap(shape, r.shape)) {
            found.push_back(&r);
        }
    });
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->sequence < b->sequence;
    });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (const ColliderRecord* r : found) {
        out.push_back(r->collider);
    }
    return out;
}

bool Simulation::overlapsAny(const WorldShape& shape, LayerMask mask) {
    syncFresh();
    bool any = false;
    visitCandidates(shape.bounds(), [&](const ColliderRecord& r) {
        // The visitor cannot stop the walk, so after the first hit the short circuit spares the
        // remaining candidates their exact tests.
        any = any || (inMask(r, mask) && shapesOverlap(shape, r.shape));
    });
    return any;
}

std::vector<RaycastHit> Simulation::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            LayerMask mask, bool nearestOnly) {
    syncFresh();
    const Vec3 dir = direction.normalized();
    // Written as a negation so that a NaN length is refused along with a negative one; zero and
    // infinity pass.
    if (dir.lengthSquared() == 0 || !(maxDistance >= 0)) {
        return {};
    }
    struct Found {
        const ColliderRecord* record;
        ShapeRayHit hit;
    };
    struct Candidate {
        float entry;  // where the ray enters the engine object's box
        const btCollisionObject* object;
    };
    struct Callback : btBroadphaseRayCallback {
        const Vec3 from;
        const Vec3 dir;
        const float limit;
        const LayerMask mask;
        const bool nearestOnly;
        std::vector<Found> found;
        std::vector<Candidate> candidates;

        Callback(Vec3 o, Vec3 d, float l, LayerMask m, bool n)
            : from(o), dir(d), limit(l), mask(m), nearestOnly(n) {}

        void test(const ColliderRecord& r) {
            if (!inMask(r, mask)) {
                return;
            }
            if (auto hit = raycastShape(r.shape, from, dir, limit)) {
                found.push_back({&r, *hit});
            }
        }
        // A body's engine object stands for all its parts, so each is tested by itself and one
        // candidate can add several hits.
        void testObject(const btCollisionObject& object) {
            if (object.getUserIndex() == static_cast<int>(ObjectRole::Body)) {
                for (const ColliderRecord* part :
                     static_cast<const BodyRecord*>(object.getUserPointer())->parts) {
                    test(*part);
                }
            } else if (object.getUserIndex() == static_cast<int>(ObjectRole::Collider)) {
                test(*static_cast<const ColliderRecord*>(object.getUserPointer()));
            }
        }
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!nearestOnly) {
                testObject(*object);
                return true;
            }
            // The ray is inside the box once it has passed the near plane on all three axes, so
            // the largest of those distances counts. From x = 0 along +x, a box from 4 to 6 gives
            // 4; starting at zero makes a box around the origin enter at 0.
            float entry = 0;
            for (int i = 0; i < 3; ++i) {
                const float a =
                    (proxy->m_aabbMin[i] - toBullet(from)[i]) * m_rayDirectionInverse[i];
                const float b =
                    (proxy->m_aabbMax[i] - toBullet(from)[i]) * m_rayDirectionInverse[i];
                entry = std::max(entry, std::min(a, b));
            }
            candidates.push_back({entry, object});
            return true;
        }
        // Nearest boxes first: once a box starts beyond the best hit so far, none after it
        // can hold a nearer one.
        void testNearestFirst() {
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.entry < b.entry; });
            float best = std::numeric_limits<float>::infinity();
            for (const Candidate& c : candidates) {
                // Strictly greater, so a box entered exactly at the best distance is still tested:
                // an equal hit in it may have the lower sequence and win.
                if (c.entry > best) {
                    break;
                }
                testObject(*c.object);
                for (const Found& f : found) {
                    best = std::min(best, f.hit.distance);
                }
            }
        }
    } callback(origin, dir, maxDistance, mask, nearestOnly);

    // Must be finite: infinity times a zero component of dir would put NaN in the end point. The
    // exact tests still use maxDistance itself.
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 bdir = toBullet(dir);
    // The broadphase reads these fields during rayTest, and process uses the inverse too, so they
    // are filled first. A zero component gets a huge inverse in place of a division by zero.
    for (int i = 0; i < 3; ++i) {
        callback.m_rayDirectionInverse[i] =
            bdir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / bdir[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
    }
    callback.m_lambda_max = reach;
    engine_.broadphase().rayTest(toBullet(origin), toBullet(origin + dir * reach), callback);
    if (nearestOnly) {
        callback.testNearestFirst();
    }

    std::sort(callback.found.begin(), callback.found.end(), [](const Found& a, const Found& b) {
        if (a.hit.distance != b.hit.distance) {
            return a.hit.distance < b.hit.distance;
        }
        return a.record->sequence < b.record->sequence;
    });
    if (nearestOnly && callback.found.size() > 1) {
        callback.found.resize(1);
    }
    std::vector<RaycastHit> out;
    out.reserve(callback.found.size());
    for (const Found& f : callback.found) {
        out.push_back(
            {origin + dir * f.hit.distance, f.hit.normal, f.hit.distance, f.record->collider});
    }
    return out;
}

std::vector<DebugShape> Simulation::debugShapes() const {
    std::vector<const ColliderRecord*> records;
    records.reserve(colliders_.size());
    for (const auto& r : colliders_) {
        records.push_back(r.get());
    }
    std::sort(records.begin(), records.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->sequence < b->sequence;
    });
    std::vector<DebugShape> out;
    out.reserve(records.size());
    for (const ColliderRecord* r : records) {
        DebugShape d;
        d.shape = r->shape;
        if (r->shape.kind == WorldShape::Kind::Box) {
            d.corners = r->shape.corners();
        }
        d.segmentStart = r->shape.segmentStart();
        d.segmentEnd = r->shape.segmentEnd();
        d.isTrigger = r->trigger;
        d.onBody = r->body != nullptr;
        // Kinematic bodies are left out because settleKinematic puts them to sleep in the engine
        // once they stand still for a step.
        d.sleeping = r->body != nullptr && !r->body->kinematic && !r->body->rigid->isActive();
        d.collider = r->collider;
        out.push_back(d);
    }
    return out;
}

}  // namespace altar::physics_detail
