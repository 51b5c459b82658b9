/*
 * Keeps a Box2D world matched to the scene's 2D colliders and rigidbodies. Each registered
 * component gets a heap-allocated record linking it to its engine objects; a collider becomes a
 * part of the nearest body at or above its object, or gets a static engine body of its own.
 * Changes are found by comparison: a sync reads settings, placements and outlines, sets them
 * against what the record last saw, and moves or rebuilds what differs. Layer bits are spread over
 * the fixtures at the end of a pass, behind one dirty flag. Code here that changes a fixture or a
 * placement also drops the cached extent that rays are cut to.
 */
#include "platform/physics2d/detail/simulation.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/physics2d/detail/box2d_math.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/text/number_format.h"

namespace altar::physics2d_detail {

namespace {

// Floor for a dynamic body's mass: Box2D turns a mass of 0 or less into 1, so a very light body
// would otherwise become a heavy one.
constexpr float kTinyMass = 1e-4f;

float zDegrees(const Quat& q) {
    return q.eulerAngles().z;
}

Vec2 xy(Vec3 v) {
    return {v.x, v.y};
}

std::string number(float v) {
    return formatShortest(v);
}

}  // namespace

Simulation::Simulation(Log& log) : log_(log), engine_(b2Vec2(0, 0)) {
    engine_.SetAllowSleeping(true);
}

// Components may outlive the simulation, so their links are cleared before the records go. The
// engine bodies need no loop, as the world frees them with itself.
Simulation::~Simulation() {
    for (auto& r : colliders_) {
        r->collider->record_ = nullptr;
        r->collider->physics_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->rigidbody->record_ = nullptr;
        b->rigidbody->physics_ = nullptr;
    }
}

// ---- registration ---------------------------------------------------------------------

BodyRecord* Simulation::bodyFor(const SceneObject& object) const {
    // The walk starts at the object itself and stops at the first body found, so with nested
    // bodies a collider belongs to the nearest one.
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        auto it = bodyByObject_.find(&t->object());
        if (it != bodyByObject_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void Simulation::addCollider(Collider2D& collider) {
    if (collider.record_ != nullptr) {
        return;
    }
    // Numbers start at 1, so 0 means not numbered yet. A collider keeps its number when it is
    // removed and added again, which keeps its place in results ordered by number.
    if (collider.sequence_ == 0) {
        collider.sequence_ = nextNumber_++;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->handle = Handle<Collider2D>(&collider);
    record->sequence = collider.sequence_;
    record->slot = colliders_.size();
    ColliderRecord& r = *record;
    colliders_.push_back(std::move(record));
    collider.record_ = &r;
    attach(r, bodyFor(collider.object()));
    freshColliders_.push_back(r.handle);
}

void Simulation::removeCollider(Collider2D& collider) {
    ColliderRecord* r = collider.record_;
    if (r == nullptr) {
        return;
    }
    detach(*r);
    const std::size_t slot = r->slot;
    // The last record fills the gap, so removal does not shift the list; the moved record must
    // learn its new slot. The list is therefore not in registration order after a removal.
    if (slot + 1 != colliders_.size()) {
        std::swap(colliders_[slot], colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
    collider.record_ = nullptr;
}

void Simulation::addBody(Rigidbody2D& rigidbody) {
    if (rigidbody.record_ != nullptr) {
        return;
    }
    SceneObject& object = rigidbody.object();
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    b.rigidbody = &rigidbody;
    b.handle = Handle<Rigidbody2D>(&rigidbody);
    b.object = &object;
    b.slot = bodies_.size();
    b.seenPosition = xy(object.transform().position());
    b.seenAngle = zDegrees(object.transform().rotation());
    b.writtenAngle = b.seenAngle * kRadiansPerDegree;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = toEngine(b.seenPosition);
    def.angle = b.writtenAngle;
    // The engine keeps this raw address. It stays valid while the list of records grows, because
    // the list holds pointers and the record itself does not move.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
    b.body = engine_.CreateBody(&def);
    bodies_.push_back(std::move(record));
    bodyByObject_[&object] = &b;
    rigidbody.record_ = &b;
    freshBodies_.push_back(b.handle);
    applySettings(b);
    // removeBody saves the velocities in these same fields, so a body that is taken out and added
    // again goes on at its old speed unless they were changed in between.
    b.body->SetLinearVelocity(toEngine(rigidbody.pendingVelocity_));
    b.body->SetAngularVelocity(rigidbody.pendingAngularVelocity_ * kRadiansPerDegree);

    // Colliders below that joined before the body become its parts.
    for (Collider2D* c : object.getComponentsInChildren<Collider2D>(true)) {
        // The bodyFor test leaves out colliders that sit under a nearer body of their own. It
        // relies on this body being in bodyByObject_ already.
        if (c->record_ != nullptr && c->record_->body != &b && bodyFor(c->object()) == &b) {
            attach(*c->record_, &b);
        }
    }
    extent_.reset();
}

void Simulation::removeBody(Rigidbody2D& rigidbody) {
    BodyRecord* b = rigidbody.record_;
    if (b == nullptr) {
        return;
    }
    // Erased first, so that bodyFor finds the next body above for each part instead of this one.
    bodyByObject_.erase(b->object);
    rigidbody.pendingVelocity_ = fromEngine(b->body->GetLinearVelocity());
    rigidbody.pendingAngularVelocity_ = b->body->GetAngularVelocity() * kDegreesPerRadian;
    // Its parts go to the next body above, or become static colliders.
    const std::vector<ColliderRecord*> parts = b->parts;
    for (ColliderRecord* part : parts) {
        attach(*part, bodyFor(part->collider->object()));
    }
    engine_.DestroyBody(b->body);
    const std::size_t slot = b->slot;
    if (slot + 1 != bodies_.size()) {
        std::swap(bodies_[slot], bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
    rigidbody.record_ = nullptr;
    extent_.reset();
}

// The owner is set before the key is computed, because shapeKeyOf places the outline in the frame
// of record.body.
void Simulation::attach(ColliderRecord& record, BodyRecord* body) {
    detach(record);
    record.body = body;
    if (body != nullptr) {
        body->parts.push_back(&record);
    }
    rebuildFixture(record, shapeKeyOf(record));
}

// Leaves the record with no owner, no engine objects and no built key, so it can be attached anew.
// Destroying a static collider's own body takes its fixture along, while a part's fixture has to
// be destroyed singly and the body's mass set again without it.
void Simulation::detach(ColliderRecord& record) {
    if (record.body != nullptr) {
        BodyRecord& b = *record.body;
        if (record.fixture != nullptr) {
            b.body->DestroyFixture(record.fixture);
        }
        b.parts.erase(std::find(b.parts.begin(), b.parts.end(), &record));
        applyMass(b);
    } else if (record.own != nullptr) {
        engine_.DestroyBody(record.own);
    }
    record.fixture = nullptr;
    record.own = nullptr;
    record.body = nullptr;
    record.built.reset();
    extent_.reset();
}

// ---- shapes -----------------------------------------------------------------------------

ShapeKey Simulation::shapeKeyOf(const ColliderRecord& record) const {
    const Collider2D& c = *record.collider;
    const LocalShape2D local = c.localShape();
    ShapeKey key;
    key.kind = local.kind;
    key.trigger = c.isTrigger;
    key.layer = c.object().layer();

    Vec3 point{c.offset.x, c.offset.y, 0};
    float angle = 0;
    Vec2 scale{1, 1};
    if (record.body != nullptr) {
        // Placed in the body's frame through the local placements only, so a part of a moving
        // body keeps exactly the same key from step to step.
        const SceneObject& bodyObject = *record.body->object;
        // Each level scales, turns and then shifts the point. An offset of (1, 0) on a child with
        // scale 2, a turn of 90 degrees and local position (3, 0) becomes (2, 0), then (0, 2),
        // then (3, 2). The body's own world scale comes last, because an engine body has a
        // position and an angle but no scale.
        for (const Transform* t = &c.transform(); t != nullptr && &t->object() != &bodyObject;
             t = t->parent()) {
            const Vec3 s = t->localScale();
            point = t->localRotation() * point.scaled(s) + t->localPosition();
            angle += zDegrees(t->localRotation());
            scale = {scale.x * s.x, scale.y * s.y};
        }
        const Vec3 s = bodyObject.transform().lossyScale();
        point = point.scaled(s);
        scale = {scale.x * s.x, scale.y * s.y};
    } else {
        // Only scale enters the key here: position and turn are carried by the collider's own
        // engine body, so moving a static collider needs no new fixture.
        const Vec3 s = c.transform().lossyScale();
        point = point.scaled(s);
        scale = {s.x, s.y};
    }
    key.center = xy(point);
    key.angle = angle * kRadiansPerDegree;
    if (local.kind == LocalShape2D::Kind::Box) {
        // Mirrored objects have negative scales, hence the absolute values. The test for above 0
        // also refuses NaN.
        key.half = {std::fabs(local.size.x * scale.x) * 0.5f,
                    std::fabs(local.size.y * scale.y) * 0.5f};
        key.valid = key.half.x > 0 && key.half.y > 0 && finite(key.half);
    } else {
        // A circle cannot be stretched, so it takes the larger scale: radius 2 at scale (1, -3)
        // gives 6. The unscaled radius is tested as well, since the absolute value would hide a
        // negative one.
        key.radius = std::fabs(local.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
        key.valid = local.radius > 0 && key.radius > 0 && std::isfinite(key.radius);
    }
    key.valid = key.valid && finite(key.center) && std::isfinite(key.angle);
    return key;
}

void Simulation::logShapeRefusal(const ColliderRecord& record, const ShapeKey& key) const {
    const Collider2D& c = *record.collider;
    const LocalShape2D local = c.localShape();
    std::string what;
    if (!finite(key.center) || !std::isfinite(key.angle)) {
        what = "offset must be finite";
    } else if (local.kind == LocalShape2D::Kind::Box) {
        what = "size must be above 0 (was " + number(local.size.x) + " x " + number(local.size.y) +
               " at scale)";
    } else {
        what = "radius must be above 0 (was " + number(local.radius) + ")";
    }
    log_.error(std::string(c.typeName()) + " on '" + c.object().name() + "': " + what +
               "; it takes no part in 2D physics");
}

// Replaces the record's fixture by one made from `key`, or leaves it without a fixture when the
// key is refused. The owner must already be set.
void Simulation::rebuildFixture(ColliderRecord& record, const ShapeKey& key) {
    b2Body* target = record.body != nullptr ? record.body->body : record.own;
    if (record.fixture != nullptr) {
        target->DestroyFixture(record.fixture);
        record.fixture = nullptr;
    }
    // Read before built is overwritten. A shape refusal is logged only if the previous key was not
    // refused, so an outline that stays unusable does not log again at every rebuild.
    const bool refusedBefore = record.built.has_value() && !record.built->valid;
    record.built = key;
    extent_.reset();
    if (!key.valid) {
        if (!refusedBefore) {
            logShapeRefusal(record, key);
        }
        if (record.body != nullptr) {
            applyMass(*record.body);
        }
        return;
    }
    // Has to be asked before map, which gives the layer its slot.
    const bool wasMapped = layers_.slotOf(key.layer).has_value();
    if (!layers_.map(key.layer)) {
        log_.error(std::string(record.collider->typeName()) + " on '" +
                   record.collider->object().name() + "': layer " + std::to_string(key.layer) +
                   " cannot be mapped (the 2D world maps at most 16 layers); it takes no part "
                   "in 2D physics");
        record.built->valid = false;
        return;
    }
    if (!wasMapped) {
        filtersDirty_ = true;  // the other layers' masks gain the new category
    }
    // A static collider gets its engine body at its first accepted build and keeps it through
    // later rebuilds. The placement is noted as seen, so syncCollider does not move the body again
    // without need.
    if (target == nullptr) {
        const Transform& t = record.collider->transform();
        record.seenPosition = xy(t.position());
        record.seenAngle = zDegrees(t.rotation());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = toEngine(record.seenPosition);
        def.angle = record.seenAngle * kRadiansPerDegree;
        record.own = engine_.CreateBody(&def);
        target = record.own;
    }

    // CreateFixture clones the shape, so these locals need to live only until that call.
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (key.kind == LocalShape2D::Kind::Box) {
        box.SetAsBox(key.half.x * kEnginePerUnit, key.half.y * kEnginePerUnit, toEngine(key.center),
                     key.angle);
        def.shape = &box;
    } else {
        circle.m_p = toEngine(key.center);
        circle.m_radius = key.radius * kEnginePerUnit;
        def.shape = &circle;
    }
    def.density = key.trigger ? 0.0f : 1.0f;  // a trigger area weighs nothing
    def.friction = 0;                         // seen from above: bodies slide along walls
    def.restitution = 0;
    def.isSensor = key.trigger;
    def.filter.categoryBits = layers_.categoryBits(key.layer);
    def.filter.maskBits = layers_.maskBits(key.layer);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    record.fixture = target->CreateFixture(&def);
    if (record.body != nullptr) {
        applyMass(*record.body);
    }
}

// Box2D derives mass from shape areas and densities; this keeps that spread but sets the total. If
// the shapes weigh 4 and the Rigidbody2D asks for 8, the inertia is doubled and the centre of mass
// stays put. A body made of triggers only may weigh nothing, hence the guard before the division.
// Box2D ignores mass data on bodies that are not dynamic.
void Simulation::applyMass(BodyRecord& b) {
    if (b.body->GetType() != b2_dynamicBody) {
        return;
    }
    b.body->ResetMassData();
    b2MassData data;
    b.body->GetMassData(&data);
    const float mass = std::max(b.mass, kTinyMass);
    if (data.mass > 0) {
        data.I *= mass / data.mass;
    }
    data.mass = mass;
    b.body->SetMassData(&data);
}

void Simulation::applySettings(BodyRecord& b) {
    const Rigidbody2D& rb = *b.rigidbody;
    const bool typeChanged = b.kinematic != rb.isKinematic || b.body->GetType() == b2_staticBody;
    b.kinematic = rb.isKinematic;
    // Values that are not finite are replaced before they reach the solver, where they would
    // spread into positions and velocities.
    b.mass = std::isfinite(rb.mass) ? rb.mass : 1.0f;
    b.linearDrag = std::isfinite(rb.linearDrag) ? std::max(rb.linearDrag, 0.0f) : 0.0f;
    b.angularDrag = std::isfinite(rb.angularDrag) ? std::max(rb.angularDrag, 0.0f) : 0.0f;
    b.freezeRotation = rb.freezeRotation;
    if (typeChanged) {
        b.body->SetType(b.kinematic ? b2_kinematicBody : b2_dynamicBody);
    }
    b.body->SetLinearDamping(b.linearDrag);
    b.body->SetAngularDamping(b.angularDrag);
    b.body->SetFixedRotation(b.freezeRotation);
    // Comes last, because SetType and SetFixedRotation can both reset the mass to the one derived
    // from density.
    applyMass(b);
}

void Simulation::refilterAll() {
    filtersDirty_ = false;
    for (auto& r : colliders_) {
        if (r->fixture != nullptr) {
            b2Filter filter;
            // Uses the layer the fixture was built with; a changed object layer alters the key and
            // so leads to a rebuild instead.
            filter.categoryBits = layers_.categoryBits(r->built->layer);
            filter.maskBits = layers_.maskBits(r->built->layer);
            r->fixture->SetFilterData(filter);
        }
    }
}

// A layer that is mapped already succeeds quietly, even when all 16 slots are taken.
bool Simulation::mapLayer(int layer) {
    const bool wasMapped = layers_.slotOf(layer).has_value();
    if (!layers_.map(layer)) {
        log_.error("PhysicsWorld2D: layer " + std::to_string(layer) +
                   (layer < 0 || layer >= 32 ? " is not a layer (0 to 31)"
                                             : " cannot be mapped: 16 layers are mapped already"));
        return false;
    }
    if (!wasMapped) {
        filtersDirty_ = true;
    }
    return true;
}

void Simulation::setLayerCollision(int a, int b, bool collide) {
    // Mapping also proves both numbers lie in 0 to 31, which setCollide needs. If `b` is refused,
    // `a` stays mapped.
    if (!mapLayer(a) || !mapLayer(b)) {
        return;
    }
    layers_.setCollide(a, b, collide);
    filtersDirty_ = true;
}

// ---- keeping up with the scene -----------------------------------------------------------

void Simulation::syncBody(BodyRecord& b) {
    const Rigidbody2D& rb = *b.rigidbody;
    if (b.kinematic != rb.isKinematic || b.mass != rb.mass || b.linearDrag != rb.linearDrag ||
        b.angularDrag != rb.angularDrag || b.freezeRotation != rb.freezeRotation) {
        applySettings(b);
    }
    const Transform& t = b.object->transform();
    const Vec2 position = xy(t.position());
    const float angle = zDegrees(t.rotation());
    // Exact comparison is enough, since both sides are read from the same transform in the same
    // way. A difference means the object was moved from outside the engine; the engine body then
    // jumps there and keeps its velocity.
    if (position != b.seenPosition || angle != b.seenAngle) {
        b.seenPosition = position;
        b.seenAngle = angle;
        b.writtenAngle = angle * kRadiansPerDegree;
        b.body->SetTransform(toEngine(position), b.writtenAngle);
        // SetTransform does not wake a sleeping body, which would then not react to its new
        // surroundings.
        b.body->SetAwake(true);
        extent_.reset();
    }
}

// Checks the owner first, then the outline, then the placement. A change of owner rebuilds
// everything, so the rest is skipped. Placement matters only for static colliders, as parts move
// with their body.
void Simulation::syncCollider(ColliderRecord& r) {
    BodyRecord* body = bodyFor(r.collider->object());
    if (body != r.body) {
        attach(r, body);
        return;
    }
    const ShapeKey key = shapeKeyOf(r);
    if (!r.built || *r.built != key) {
        rebuildFixture(r, key);
        return;
    }
    if (r.own != nullptr) {
        const Transform& t = r.collider->transform();
        const Vec2 position = xy(t.position());
        const float angle = zDegrees(t.rotation());
        if (position != r.seenPosition || angle != r.seenAngle) {
            r.seenPosition = position;
            r.seenAngle = angle;
            r.own->SetTransform(toEngine(position), angle * kRadiansPerDegree);
            extent_.reset();
        }
    }
}

void Simulation::sync() {
    // The full pass below covers every record, so the lists of new ones are no longer needed.
    freshBodies_.clear();
    freshColliders_.clear();
    for (auto& b : bodies_) {
        syncBody(*b);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        syncCollider(*colliders_[i]);
    }
    // Done after all colliders, because rebuilding them may map new layers; one pass then serves
    // all of these changes.
    if (filtersDirty_) {
        refilterAll();
    }
}

// Looks only at new records, so a collider synced earlier that has moved since is not picked up
// until the next sync.
void Simulation::syncFresh() {
    if (freshBodies_.empty() && freshColliders_.empty() && !filtersDirty_) {
        return;
    }
    for (const auto& h : freshBodies_) {
        // An entry may be stale: the component can be gone or have left the simulation since it
        // was listed.
        if (Rigidbody2D* rb = h.get(); rb != nullptr && rb->record_ != nullptr) {
            syncBody(*rb->record_);
        }
    }
    for (const auto& h : freshColliders_) {
        if (Collider2D* c = h.get(); c != nullptr && c->record_ != nullptr) {
            syncCollider(*c->record_);
        }
    }
    freshBodies_.clear();
    freshColliders_.clear();
    if (filtersDirty_) {
        refilterAll();
    }
}

}  // namespace altar::physics2d_detail
