// Rays, overlap tests and the debug outlines.
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics2d/detail/box2d_math.h"
#include "platform/physics2d/detail/simulation.h"

namespace altar::physics2d_detail {

namespace {

// Touching shapes are up to this far apart in engine units after rounding.
constexpr float kTouchTolerance = 1e-5f;

// Collects what the engine reports along a ray. Reports come in no order of distance, so hits may
// hold entries farther away than the nearest one, and the caller has to sort them.
class RayCollector final : public b2RayCastCallback {
  public:
    struct Hit {
        ColliderRecord* record;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    // `slack`: how much further than the nearest hit so far ties are still looked for, as a
    // share of the ray.
    template <class Sees>
    RayCollector(Sees sees, bool nearestOnly, float slack)
        : sees_(sees), nearestOnly_(nearestOnly), slack_(slack) {}

    // The return value steers the engine: -1 skips the fixture, 1 goes on with the whole ray, and
    // a smaller fraction cuts the ray there. A nearest-only hit at 0.4 with a slack of 0.001 cuts
    // it to 0.401.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        ColliderRecord* r = recordOf(fixture);
        if (r == nullptr || !sees_(*r)) {
            return -1;  // not seen: go on as if it were not there
        }
        hits.push_back({r, point, normal, fraction});
        // Keep looking at equal distances too, so ties are settled by registration number.
        return nearestOnly_ ? std::min(1.0f, fraction + slack_) : 1.0f;
    }
    std::vector<Hit> hits;

  private:
    std::function<bool(const ColliderRecord&)> sees_;
    bool nearestOnly_;
    float slack_;
};

// Gathers candidates by bounding box only, so it may hold fixtures that do not really touch;
// overlap narrows them down. Returning true keeps the query going.
class BoxCollector final : public b2QueryCallback {
  public:
    bool ReportFixture(b2Fixture* fixture) override {
        fixtures.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> fixtures;
};

// The radius the engine keeps apart from the core shape: a circle's own; polygons count as
// their exact outline here.
float roundness(const b2Shape& shape) {
    return shape.GetType() == b2Shape::e_circle ? shape.m_radius : 0.0f;
}

// Measures between the core shapes and adds the radii by hand, since useRadii would also count the
// thin skin Box2D puts round polygons. For two circles the cores are their centres: radii 1 and 2
// with centres 3 apart just touch. The query shape is already in world placement, hence its
// identity transform.
bool touches(const b2Shape& query, const b2Fixture& fixture) {
    b2DistanceInput input;
    input.proxyA.Set(&query, 0);
    input.proxyB.Set(fixture.GetShape(), 0);
    input.transformA.SetIdentity();
    input.transformB = fixture.GetBody()->GetTransform();
    input.useRadii = false;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start afresh; the count must be set, as the struct does not
    // clear itself.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance <= roundness(query) + roundness(*fixture.GetShape()) + kTouchTolerance;
}

std::string layerList(LayerMask bits) {
    std::string out;
    for (int layer = 0; layer < 32; ++layer) {
        if (bits & layerBit(layer)) {
            out += (out.empty() ? "" : ", ") + std::to_string(layer);
        }
    }
    return out;
}

}  // namespace

bool Simulation::checkMask(LayerMask mask, std::string_view query) const {
    // The all-layers mask is let through, as it would otherwise fail whenever some layer is
    // unmapped. For other masks a single unmapped layer refuses the whole query.
    if (mask == kAllLayers) {
        return true;
    }
    const LayerMask unmapped = mask & ~layers_.mapped();
    if (unmapped != 0) {
        log_.error(
            "PhysicsWorld2D." + std::string(query) +
            ": the layer mask names layers the 2D world does not map: " + layerList(unmapped));
        return false;
    }
    return true;
}

// Reads the object's layer as it is now, not the one the fixture was built with.
bool Simulation::seesLayer(const ColliderRecord& record, LayerMask mask) const {
    return (layerBit(record.collider->object().layer()) & mask) != 0;
}

// Computed on demand and kept until extent_ is reset. With no fixtures it stays empty, which
// raycast takes as nothing to hit.
const std::optional<b2AABB>& Simulation::extent() {
    if (!extent_) {
        bool any = false;
        b2AABB all;
        for (b2Body* b = engine_.GetBodyList(); b != nullptr; b = b->GetNext()) {
            for (b2Fixture* f = b->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                const b2AABB& box = f->GetAABB(0);
                // The first box is copied, not combined, because a fresh b2AABB holds no
                // meaningful bounds. Child 0 is enough, since boxes and circles have one child
                // each.
                if (!any) {
                    all = box;
                    any = true;
                } else {
                    all.Combine(box);
                }
            }
        }
        if (any) {
            extent_ = all;
        }
    }
    return extent_;
}

std::vector<RaycastHit2D> Simulation::raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                              LayerMask mask, bool nearestOnly,
                                              std::string_view query) {
    const std::string name = "PhysicsWorld2D." + std::string(query);
    if (!finite(origin) || !finite(direction)) {
        log_.error(name + ": the origin and direction must be finite");
        return {};
    }
    const float length = direction.length();
    if (!(length > 1e-6f)) {
        log_.error(name + ": the direction has zero length");
        return {};
    }
    // Written as a negation so that NaN is refused too. Infinity passes and is cut to the
    // colliders' box below.
    if (!(maxDistance > 0)) {
        log_.error(name + ": the distance must be above 0 (was " + std::to_string(maxDistance) +
                   ")");
        return {};
    }
    if (!checkMask(mask, query)) {
        return {};
    }
    // Must run before extent is read, because building a fixture drops the cached box.
    syncFresh();
    const Vec2 unit = direction / length;
    // The ray is cut to the box around every collider (with a unit to spare): a ray without
    // a limit ends there, and one from far away starts there, which keeps the engine's
    // arithmetic near the colliders precise. The cut start lies outside every collider.
    const auto& box = extent();
    if (!box) {
        return {};
    }
    // Narrows the stretch from enter to leave axis by axis. For colliders spanning 0 to 10 on both
    // axes, the box is -1 to 11; a ray from (-100, 5) along x with no limit gets enter 99 and
    // leave 111, so only 12 units are cast.
    float enter = 0;
    float leave = maxDistance;
    const Vec2 lo = fromEngine(box->lowerBound) - Vec2{1, 1};
    const Vec2 hi = fromEngine(box->upperBound) + Vec2{1, 1};
    for (int axis = 0; axis < 2; ++axis) {
        const float o = axis == 0 ? origin.x : origin.y;
        const float d = axis == 0 ? unit.x : unit.y;
        const float a = axis == 0 ? lo.x : lo.y;
        const float b = axis == 0 ? hi.x : hi.y;
        // A ray parallel to this axis would divide by almost zero. It either lies outside the box
        // for good or is not limited by this axis.
        if (std::fabs(d) < 1e-12f) {
            if (o < a || o > b) {
                return {};
            }
            continue;
        }
        float t0 = (a - o) / d, t1 = (b - o) / d;
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // Nothing is left when the ray misses the box, points away from it or ends before it. The
    // check also keeps reach above 0 for the division below.
    if (!(leave > enter)) {
        return {};
    }
    const float reach = leave - enter;
    RayCollector collector([&](const ColliderRecord& r) { return seesLayer(r, mask); }, nearestOnly,
                           std::max(1e-4f, reach * 1e-6f) / reach);
    // Box2D reports no hit for a shape the ray starts inside, so colliders around the origin do
    // not appear in the result.
    engine_.RayCast(&collector, toEngine(origin + unit * enter), toEngine(origin + unit * leave));

    std::vector<RaycastHit2D> hits;
    std::vector<std::uint64_t> order;
    hits.reserve(collector.hits.size());
    for (const auto& h : collector.hits) {
        RaycastHit2D hit;
        hit.point = fromEngine(h.point);
        hit.normal = {h.normal.x, h.normal.y};
        // Measured from the caller's origin, not the cut start: with enter 99 and reach 12, a
        // fraction of 0.25 gives 102.
        hit.distance = enter + h.fraction * reach;
        hit.collider = h.record->collider;
        hits.push_back(hit);
    }
    // Positions are sorted instead of the hits, so that each one still finds its record in
    // collector.hits.
    std::vector<std::size_t> index(hits.size());
    for (std::size_t i = 0; i < index.size(); ++i) {
        index[i] = i;
    }
    auto sequence = [&](std::size_t i) { return collector.hits[i].record->sequence; };
    std::sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) {
        // Compared exactly here, because a tolerance inside the comparison would not be
        // transitive, which std::sort requires.
        if (hits[a].distance != hits[b].distance) {
            return hits[a].distance < hits[b].distance;
        }
        return sequence(a) < sequence(b);
    });
    // Distances that differ by rounding only (a box's face and a circle's edge at the same
    // place) count as equal: such runs go in registration order.
    const float tie = std::max(1e-4f, reach * 1e-6f);
    for (std::size_t begin = 0; begin < index.size();) {
        std::size_t end = begin + 1;
        // Each distance is compared with its neighbour, so runs can chain: 5.00000, 5.00008 and
        // 5.00015 form one run at a tie of 0.0001.
        while (end < index.size() &&
               hits[index[end]].distance - hits[index[end - 1]].distance <= tie) {
            ++end;
        }
        std::sort(index.begin() + static_cast<std::ptrdiff_t>(begin),
                  index.begin() + static_cast<std::ptrdiff_t>(end),
                  [&](std::size_t a, std::size_t b) { return sequence(a) < sequence(b); });
        begin = end;
    }
    std::vector<RaycastHit2D> sorted;
    sorted.reserve(index.size());
    for (std::size_t i : index) {
        sorted.push_back(hits[i]);
        // The first entry is the lowest registration number among the nearest run.
        if (nearestOnly) {
            break;
        }
    }
    return sorted;
}

// Finds candidates by bounding box, then tests layer and exact distance. Triggers are included. A
// collider has at most one fixture, so none appears twice.
std::vector<Collider2D*> Simulation::overlap(const b2Shape& shape, LayerMask mask) {
    syncFresh();
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    shape.ComputeAABB(&box, identity, 0);
    BoxCollector candidates;
    engine_.QueryAABB(&candidates, box);
    std::vector<ColliderRecord*> found;
    for (b2Fixture* f : candidates.fixtures) {
        ColliderRecord* r = recordOf(f);
        if (r != nullptr && seesLayer(*r, mask) && touches(shape, *f)) {
            found.push_back(r);
        }
    }
    std::sort(found.begin(), found.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->sequence < b->sequence;
    });
    std::vector<Collider2D*> out;
    out.reserve(found.size());
    for (ColliderRecord* r : found) {
        out.push_back(r->collider);
    }
    return out;
}

std::vector<Collider2D*> Simulation::overlapBox(Vec2 center, Vec2 size, float angle,
                                                LayerMask mask) {
    if (!finite(center) || !finite(size) || !std::isfinite(angle) || !(size.x > 0) ||
        !(size.y > 0)) {
        log_.error("PhysicsWorld2D.overlapBox: the size must be above 0 and every value finite");
        return {};
    }
    if (!checkMask(mask, "overlapBox")) {
        return {};
    }
    b2PolygonShape box;
    // SetAsBox takes half edges: a size of 4 world units becomes 0.2 engine units.
    box.SetAsBox(size.x * 0.5f * kEnginePerUnit, size.y * 0.5f * kEnginePerUnit, toEngine(center),
                 angle * kRadiansPerDegree);
    return overlap(box, mask);
}

std::vector<Collider2D*> Simulation::overlapCircle(Vec2 center, float radius, LayerMask mask) {
    if (!finite(center) || !std::isfinite(radius) || !(radius > 0)) {
        log_.error(
            "PhysicsWorld2D.overlapCircle: the radius must be above 0 and every value finite");
        return {};
    }
    if (!checkMask(mask, "overlapCircle")) {
        return {};
    }
    b2CircleShape circle;
    circle.m_p = toEngine(center);
    circle.m_radius = radius * kEnginePerUnit;
    return overlap(circle, mask);
}

std::vector<DebugShape2D> Simulation::debugShapes() {
    syncFresh();
    std::vector<const ColliderRecord*> records;
    for (const auto& r : colliders_) {
        if (r->fixture != nullptr) {
            records.push_back(r.get());
        }
    }
    // The collider list is reordered by removals, so the outlines are sorted to keep a steady
    // order.
    std::sort(records.begin(), records.end(), [](const ColliderRecord* a, const ColliderRecord* b) {
        return a->sequence < b->sequence;
    });
    std::vector<DebugShape2D> out;
    out.reserve(records.size());
    for (const ColliderRecord* r : records) {
        const b2Body& body = *r->fixture->GetBody();
        const b2Transform& xf = body.GetTransform();
        DebugShape2D d;
        d.collider = r->collider;
        d.isTrigger = r->fixture->IsSensor();
        d.onBody = r->body != nullptr;
        d.sleeping = r->body != nullptr && !body.IsAwake();
        const b2Shape& shape = *r->fixture->GetShape();
        if (shape.GetType() == b2Shape::e_polygon) {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            d.kind = DebugShape2D::Kind::Box;
            Vec2 sum;
            // The corners come from the engine's own polygon, so the outline shows what is
            // simulated. Their mean is the box's centre.
            for (int i = 0; i < 4 && i < polygon.m_count; ++i) {
                d.corners[static_cast<std::size_t>(i)] =
                    fromEngine(b2Mul(xf, polygon.m_vertices[i]));
                sum += d.corners[static_cast<std::size_t>(i)];
            }
            d.center = sum * 0.25f;
            d.size = r->built->half * 2.0f;
            // The body's turn plus the part's turn within it: 30 and 15 degrees show as 45.
            d.angle = (body.GetAngle() + r->built->angle) * kDegreesPerRadian;
        } else {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            d.kind = DebugShape2D::Kind::Circle;
            d.center = fromEngine(b2Mul(xf, circle.m_p));
            d.radius = circle.m_radius * kUnitsPerEngine;
        }
        out.push_back(d);
    }
    return out;
}

}  // namespace altar::physics2d_detail
