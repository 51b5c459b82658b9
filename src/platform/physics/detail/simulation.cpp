/*
 * Keeps a Bullet world in step with the colliders and rigid bodies of the scene. Registering a
 * component makes a record that owns its engine side: a solid collider under a body joins that
 * body's shape, while other colliders get an engine object of their own. A change to a part takes
 * the body out of the world and queues it; flushDirty rebuilds its shape and applySettings puts it
 * back, so attaching and detaching must be followed by a flush. sync compares every record with
 * the scene, syncFresh only those registered since.
 */
#include "platform/physics/detail/simulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/groups.h"
#include "platform/physics/rigid_body.h"

namespace altar::physics_detail {

namespace {

// The engine cannot simulate shapes of no size; a collider scaled to nothing (an object
// growing in from scale 0) is simulated as a speck meanwhile.
constexpr float kSmallestSize = 1e-3f;

// Raises each half extent and radius to at least kSmallestSize: half extents (0, 2, 0.5) become
// (0.001, 2, 0.5). A capsule's length is left as it is, because Bullet takes the distance between
// the centres of the caps, and 0 there still leaves a sphere of radius r.
std::unique_ptr<btCollisionShape> makeEngineShape(const WorldShape& s) {
    switch (s.kind) {
        case WorldShape::Kind::Box: {
            const Vec3 e = s.halfExtents;
            return std::make_unique<btBoxShape>(btVector3(std::max(e.x, kSmallestSize),
                                                          std::max(e.y, kSmallestSize),
                                                          std::max(e.z, kSmallestSize)));
        }
        case WorldShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(s.radius, kSmallestSize));
        case WorldShape::Kind::Capsule: {
            const float r = std::max(s.radius, kSmallestSize);
            const float h = s.halfLength * 2;
            if (s.axis == 0)
                return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2)
                return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(kSmallestSize);
}

bool samePose(const PartPose& a, const PartPose& b) {
    // Poses are recomputed from transforms, which leaves rounding noise; only real moves count.
    constexpr float kDistance = 1e-5f;
    constexpr float kAlign = 1e-9f;
    const float d = std::abs(a.rotation.x * b.rotation.x + a.rotation.y * b.rotation.y +
                             a.rotation.z * b.rotation.z + a.rotation.w * b.rotation.w);
    return (a.position - b.position).lengthSquared() <= kDistance * kDistance && d >= 1.0f - kAlign;
}

// Compares exactly, so it counts on partPose returning a true zero position and identity rotation
// for a centred collider on the body's own object.
bool isIdentity(const PartPose& p) {
    return p.position == Vec3{} && p.rotation == Quat::identity();
}

// Bullet keeps (1 - damping)^t of the speed after t seconds, so this damping leaves e^(-drag * t).
// A drag of 1 gives about 0.632, which leaves 36.8% after one second; a negative drag counts as 0.
float dampingOf(float drag) {
    return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f);
}

}  // namespace

Simulation::Simulation(PhysicsWorld& owner, Log& log) : owner_(owner), log_(log) {
    engine_.dynamics().setGravity(toBullet(gravity_));
}

Simulation::~Simulation() {
    // The components may outlive this object, so their pointers into it are cleared while the
    // records still exist.
    for (auto& r : colliders_) {
        r->collider->record_ = nullptr;
        r->collider->physics_ = nullptr;
    }
    for (auto& b : bodies_) {
        b->rigidBody->record_ = nullptr;
        b->rigidBody->physics_ = nullptr;
    }
    // Bodies first: their shapes refer to the colliders' engine shapes.
    bodies_.clear();
    colliders_.clear();
}

void Simulation::setGravity(Vec3 gravity) {
    gravity_ = gravity;
    engine_.dynamics().setGravity(toBullet(gravity));
    for (auto& b : bodies_) {
        if (!b->gravity) {
            b->rigid->setGravity(btVector3(0, 0, 0));
        }
        if (!b->kinematic) {
            b->rigid->activate(true);
        }
    }
}

// ---- registration ------------------------------------------------------------------------

BodyRecord* Simulation::bodyFor(const SceneObject& object) const {
    if (bodyByObject_.empty()) {
        return nullptr;
    }
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end()) {
        return it->second;
    }
    return bodyAbove(object);
}

BodyRecord* Simulation::bodyAbove(const SceneObject& object) const {
    if (bodyByObject_.empty()) {
        return nullptr;
    }
    // Starts at the parent, so a body on the object itself is not found; the nearest ancestor with
    // a body wins.
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) {
            return it->second;
        }
    }
    return nullptr;
}

void Simulation::addCollider(Collider& collider) {
    if (collider.record_ != nullptr) {
        return;
    }
    // A number is given once and kept over removal and re-adding, so the collider keeps its place
    // in the order of a body's parts.
    if (collider.sequence_ == 0) {
        collider.sequence_ = nextNumber_++;
    }
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->handle = Handle<Collider>(collider);
    record->sequence = collider.sequence_;
    record->slot = colliders_.size();
    record->shape = collider.worldShape();
    collider.record_ = record.get();
    collider.physics_ = &owner_;
    ColliderRecord& r = *record;
    colliders_.push_back(std::move(record));
    attach(r, bodyFor(collider.object()));
    flushDirty();
    freshColliders_.emplace_back(collider);
}

void Simulation::removeCollider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (r == nullptr) {
        return;
    }
    // Detached first, as the body's lists hold plain pointers to this record. The slot is copied
    // because filling the gap frees the record: with five records and slot 1 removed, the one in
    // slot 4 moves to slot 1 and is renumbered.
    detach(*r);
    collider.record_ = nullptr;
    collider.physics_ = nullptr;
    const std::size_t slot = r->slot;
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
    flushDirty();
}

void Simulation::refreshCollider(Collider& collider) {
    ColliderRecord* r = collider.record_;
    if (r != nullptr && r->trigger != collider.isTrigger) {
        rehome(*r, bodyFor(collider.object()));
        flushDirty();
    }
}

// Gives a detached collider its place in the engine, made from r.shape, which must be up to date.
// A solid below a body becomes one of its parts; the rest get an object of their own, and triggers
// on a body are also listed as its riders. A body that gained a part stays out of the world until
// the caller runs flushDirty.
void Simulation::attach(ColliderRecord& r, BodyRecord* body) {
    r.trigger = r.collider->isTrigger;
    r.body = body;
    r.engineShape = makeEngineShape(r.shape);
    r.built = r.shape;
    if (body != nullptr && !r.trigger) {
        r.part = true;
        r.pose = partPose(r, *body);
        // Keeps the parts ascending by number whatever the order of attaching: 5 goes between 3
        // and 7.
        auto at = std::lower_bound(
            body->parts.begin(), body->parts.end(), r.sequence,
            [](const ColliderRecord* p, std::uint64_t seq) { return p->sequence < seq; });
        body->parts.insert(at, &r);
        body->rigid.remove();
        markDirty(*body);
        return;
    }
    r.part = false;
    if (body != nullptr) {
        body->riders.push_back(&r);
    }
    placeOwnObject(r);
}

void Simulation::detach(ColliderRecord& r) {
    if (BodyRecord* body = r.body) {
        if (r.part) {
            std::erase(body->parts, &r);
            // Out of the world until rebuilt: its shape still names this part's engine shape.
            body->rigid.remove();
            markDirty(*body);
        } else {
            std::erase(body->riders, &r);
        }
    }
    // Woken while the object is still placed, because wakeAround reads its box from the
    // broadphase. Triggers hold nothing up.
    if (r.object.placed() && !r.trigger) {
        wakeAround(*r.object);
    }
    r.object.reset();
    r.engineShape.reset();
    r.body = nullptr;
    r.part = false;
}

// Moves a collider to another body, to none, or back to the same one after its trigger flag
// changed. `seen` is cleared so that the next syncCollider works the shape out afresh instead of
// relying on inputs noted before the change.
void Simulation::rehome(ColliderRecord& r, BodyRecord* body) {
    detach(r);
    r.shape = r.collider->worldShape();
    r.seen.reset();
    attach(r, body);
}

void Simulation::placeOwnObject(ColliderRecord& r) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.engineShape.get());
    object->setWorldTransform(toBullet(r.shape.center, r.shape.rotation));
    object->setUserPointer(&r);
    object->setUserIndex(static_cast<int>(ObjectRole::Collider));
    int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
    if (r.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    // Never simulated themselves; they are refreshed in the broadphase when they move.
    object->setActivationState(ISLAND_SLEEPING);
    r.object = WorldObject<btCollisionObject>(std::move(object));
    placed();
    if (r.trigger) {
        r.object.place(engine_.dynamics(), kTriggerGroup, btBroadphaseProxy::AllFilter);
    } else {
        r.object.place(engine_.dynamics(), kStaticGroup, kDynamicGroup);
        wakeAround(*r.object);
    }
}

void Simulation::moveOwnObject(ColliderRecord& r) {
    // Wakes bodies at the old place here and at the new one below: the first may have lost their
    // support, the second may now be overlapped.
    if (!r.trigger) {
        wakeAround(*r.object);
    }
    // A new size needs a new engine shape, and the object is taken down before the shape it names
    // is replaced.
    if (!r.shape.sameSize(r.built)) {
        r.object.reset();
        r.engineShape = makeEngineShape(r.shape);
        r.built = r.shape;
        placeOwnObject(r);
        return;
    }
    r.object->setWorldTransform(toBullet(r.shape.center, r.shape.rotation));
    // Setting the transform leaves the broadphase box where it was; without this, pairs and the
    // wakeAround below would use the old place.
    engine_.dynamics().updateSingleAabb(r.object.get());
    if (!r.trigger) {
        wakeAround(*r.object);
    }
}

PartPose Simulation::partPose(const ColliderRecord& r, const BodyRecord& body) const {
    const SceneObject& object = r.collider->object();
    if (&object == body.object) {
        // The usual case, computed directly so it comes out exact (a centred part is the
        // body's whole shape, without a compound around it).
        return {r.collider->center.scaled(object.transform().lossyScale()), Quat::identity()};
    }
    // Turns the world placement into the body's frame: with an unrotated body at (10, 0, 0), a
    // shape centred at (12, 0, 0) gets the position (2, 0, 0). Scale is not divided out, because
    // the engine shapes are made in world sizes.
    const Transform& t = body.object->transform();
    const Quat inverse = t.rotation().inverse();
    return {inverse * (r.shape.center - t.position()), (inverse * r.shape.rotation).normalized()};
}

void Simulation::addBody(RigidBody& rigidBody) {
    if (rigidBody.record_ != nullptr) {
        return;
    }
    SceneObject& object = rigidBody.object();
    // A refused body keeps a null record_, so removeBody and refreshBody do nothing with it.
    if (bodyByObject_.contains(&object)) {
        log_.error("RigidBody on '" + object.path() +
                   "': the object already has a rigid body; this one is ignored");
        return;
    }
    auto record = std::make_unique<BodyRecord>();
    BodyRecord& b = *record;
    b.rigidBody = &rigidBody;
    b.handle = Handle<RigidBody>(rigidBody);
    b.object = &object;
    b.id = nextNumber_++;
    b.slot = bodies_.size();
    b.compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b.compound.get());
    b.rigid = WorldObject<btRigidBody>(std::make_unique<btRigidBody>(info));
    b.rigid->setUserPointer(&b);
    b.rigid->setUserIndex(static_cast<int>(ObjectRole::Body));
    b.seenPosition = object.transform().position();
    b.seenRotation = object.transform().rotation();
    const btTransform pose = toBullet(b.seenPosition, b.seenRotation);
    b.rigid->setWorldTransform(pose);
    b.rigid->setInterpolationWorldTransform(pose);
    rigidBody.record_ = &b;
    rigidBody.physics_ = &owner_;
    // Entered before the colliders are looked at, because bodyFor must find this body. A collider
    // under a nearer body still resolves to that one and stays with it.
    bodyByObject_[&object] = &b;
    bodies_.push_back(std::move(record));

    // Colliders already registered below the object now belong to this body.
    for (Collider* c : object.getComponentsInChildren<Collider>()) {
        if (ColliderRecord* r = c->record_; r != nullptr && r->body != bodyFor(c->object())) {
            rehome(*r, bodyFor(c->object()));
        }
    }
    // Queued even without any parts, since rebuildBody is also what applies the settings and
    // places the body for the first time.
    markDirty(b);
    flushDirty();
    freshBodies_.emplace_back(rigidBody);
    // Only now is b.kinematic known, as applySettings copied it during the flush. removeBody saves
    // into the same pending fields, so a dynamic body taken out and put back goes on at its old
    // speed.
    if (!b.kinematic) {
        b.rigid->setLinearVelocity(toBullet(rigidBody.pendingVelocity_));
        b.rigid->setAngularVelocity(toBullet(rigidBody.pendingAngularVelocity_));
    }
}

void Simulation::removeBody(RigidBody& rigidBody) {
    BodyRecord* b = rigidBody.record_;
    if (b == nullptr) {
        return;
    }
    if (!b->kinematic) {
        rigidBody.pendingVelocity_ = fromBullet(b->rigid->getLinearVelocity());
        rigidBody.pendingAngularVelocity_ = fromBullet(b->rigid->getAngularVelocity());
    }
    if (b->rigid.placed()) {
        wakeAround(*b->rigid);
    }
    b->rigid.remove();
    // Off the map before the members are rehomed, or bodyFor would hand them back to this body.
    bodyByObject_.erase(b->object);
    // A copy, because detach removes entries from both lists while the loop runs.
    std::vector<ColliderRecord*> members = b->parts;
    members.insert(members.end(), b->riders.begin(), b->riders.end());
    for (ColliderRecord* r : members) {
        rehome(*r, bodyFor(r->collider->object()));
    }
    // Rehoming the parts queued this body; it must leave the queue before its record is freed
    // below.
    std::erase(dirty_, b);
    rigidBody.record_ = nullptr;
    rigidBody.physics_ = nullptr;
    const std::size_t slot = b->slot;
    if (slot + 1 != bodies_.size()) {
        bodies_[slot] = std::move(bodies_.back());
        bodies_[slot]->slot = slot;
    }
    bodies_.pop_back();
    flushDirty();
}

void Simulation::refreshBody(RigidBody& rigidBody) {
    if (BodyRecord* b = rigidBody.record_; b != nullptr && settingsChanged(*b)) {
        applySettings(*b);
    }
}

void Simulation::markDirty(BodyRecord& b) {
    if (!b.shapeDirty) {
        b.shapeDirty = true;
        dirty_.push_back(&b);
    }
}

void Simulation::flushDirty() {
    while (!dirty_.empty()) {
        BodyRecord* b = dirty_.back();
        dirty_.pop_back();
        b->shapeDirty = false;
        rebuildBody(*b);
    }
}

// Makes the body's shape from its parts and puts the body back through applySettings. One exactly
// centred part is used as it is; other cases, no parts included, get a compound, which has a
// bounding tree from nine parts up. The compound only points at the part shapes, so a part's shape
// must not be replaced while the body is in the world.
void Simulation::rebuildBody(BodyRecord& b) {
    b.rigid.remove();
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (b.parts.size() == 1 && isIdentity(b.parts.front()->pose)) {
        shape = b.parts.front()->engineShape.get();
    } else {
        compound =
            std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
        for (ColliderRecord* p : b.parts) {
            compound->addChildShape(toBullet(p->pose.position, p->pose.rotation),
                                    p->engineShape.get());
        }
        shape = compound.get();
    }
    b.rigid->setCollisionShape(shape);
    b.compound = std::move(compound);  // the old one goes only once nothing names it
    applySettings(b);
}

bool Simulation::settingsChanged(const BodyRecord& b) const {
    const RigidBody& rb = *b.rigidBody;
    return rb.isKinematic != b.kinematic || rb.useGravity != b.gravity || rb.mass != b.mass ||
           rb.drag != b.drag || rb.angularDrag != b.angularDrag;
}

void Simulation::applySettings(BodyRecord& b) {
    const RigidBody& rb = *b.rigidBody;
    const bool wasKinematic = b.kinematic;
    // Warns when the value changes, not at each rebuild. The mass is kept as given, so
    // settingsChanged does not take 0 for a new value on every sync although 0.0001 is simulated.
    if (rb.mass <= 0 && rb.mass != b.mass) {
        log_.warning("RigidBody on '" + b.object->path() +
                     "': mass must be above 0; a tiny mass is used");
    }
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;

    // Bullet reads group, mask and the kind of body when it is added, so the body is out while
    // these change and is placed again at the end.
    b.rigid.remove();
    btRigidBody& body = *b.rigid;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.kinematicMoved = true;
        b.kinematicAsleep = false;
    } else {
        const float m = b.mass > 0 ? b.mass : 1e-4f;
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(m, inertia);
        body.setMassProps(m, inertia);
        if (wasKinematic) {
            // Released: it starts from rest, not with the speed it was last moved at.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        b.kinematicAsleep = false;
    }
    // setMassProps marks a massless body static; kinematic ones must not stay marked so.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    body.setDamping(dampingOf(b.drag), dampingOf(b.angularDrag));
    int bodyFlags = body.getFlags();
    // Without this flag, adding the body to the world would give it the world's gravity in place
    // of the zero set below.
    bodyFlags = b.gravity ? (bodyFlags & ~BT_DISABLE_WORLD_GRAVITY)
                          : (bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(bodyFlags);
    body.setGravity(b.gravity ? toBullet(gravity_) : btVector3(0, 0, 0));

    const int group = b.kinematic ? kKinematicGroup : kDynamicGroup;
    int mask = b.kinematic ? kDynamicGroup : (kDynamicGroup | kStaticGroup | kKinematicGroup);
    if (b.parts.empty()) {
        mask = 0;  // only triggers: nothing to push or be pushed by
        if (b.kinematic) {
            // Nothing for the engine to do with it: it neither moves by itself nor touches
            // anything, and its triggers are objects of their own. Kept out of the engine's
            // world, it costs no step anything (see settleKinematic for its speed).
            return;
        }
    }
    b.rigid.place(engine_.dynamics(), group, mask);
    placed();
    wakeAround(*b.rigid);
}

void Simulation::moveBody(BodyRecord& b) {
    const btTransform pose = toBullet(b.seenPosition, b.seenRotation);
    b.rigid->setWorldTransform(pose);
    if (!b.kinematic) {
        // A teleport: no sweep from the old place, and it wakes where it lands.
        b.rigid->setInterpolationWorldTransform(pose);
    } else {
        // The interpolation transform is left at the old pose, as Bullet takes a kinematic body's
        // speed from the difference: 0.1 units in a step of 0.02 s gives 5 units per second.
        b.kinematicMoved = true;
        b.kinematicAsleep = false;
        // What rested on it may be asleep; it must fall when its support moves away.
        if (b.rigid.placed() && !b.parts.empty()) {
            // The broadphase still holds the old box here, since updateSingleAabb runs last, so
            // this reaches what rested at the old place.
            wakeAround(*b.rigid);
        }
    }
    // Awake, a kinematic body takes its speed from the move and wakes what rests on it.
    b.rigid->activate(true);
    if (b.rigid.placed()) {
        engine_.dynamics().updateSingleAabb(b.rigid.get());
    }
}

void Simulation::placed() {
    ++placedSinceRebalance_;
}

void Simulation::wakeAround(const btCollisionObject& object) {
    if (const btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
        wakeAround(proxy->m_aabbMin, proxy->m_aabbMax);
    }
}

void Simulation::wakeAround(const btVector3& lo, const btVector3& hi) {
    // Bodies asleep on something that moved, grew or went away would otherwise hang in air.
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (btRigidBody* body = btRigidBody::upcast(object);
                body != nullptr && !body->isStaticOrKinematicObject()) {
                body->activate(true);
            }
            return true;
        }
    } wake;
    // Matches boxes, not exact shapes, so a body that is merely close may be woken as well.
    engine_.broadphase().aabbTest(lo, hi, wake);
}

// ---- keeping in step with the scene ------------------------------------------------------

void Simulation::sync() {
    freshColliders_.clear();
    freshBodies_.clear();
    flushDirty();
    for (auto& b : bodies_) {
        syncBody(*b);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        syncCollider(*colliders_[i]);
    }
    flushDirty();
    // A tree grown one insertion at a time (a scene being loaded, a batch of copies) is
    // lopsided and slows every query; rebuild it once a good share of it is new.
    constexpr std::size_t kRebalanceAfter = 256;
    // Both conditions must hold: with 1000 records 256 placements are enough (1024 >= 1000), with
    // 2000 it takes 500. Putting a rebuilt body or collider back counts as a placement too.
    if (placedSinceRebalance_ >= kRebalanceAfter &&
        placedSinceRebalance_ * 4 >= colliders_.size() + bodies_.size()) {
        engine_.broadphase().optimize();
        placedSinceRebalance_ = 0;
    }
}

// Brings only newly registered components up to date, at the cost of those few instead of the
// whole scene. One may have been destroyed or unregistered meanwhile, hence the checks of both the
// handle and record_.
void Simulation::syncFresh() {
    if (freshColliders_.empty() && freshBodies_.empty()) {
        return;
    }
    for (const auto& h : freshBodies_) {
        if (RigidBody* body = h.get(); body != nullptr && body->record_ != nullptr) {
            syncBody(*body->record_);
        }
    }
    for (const auto& h : freshColliders_) {
        if (Collider* c = h.get(); c != nullptr && c->record_ != nullptr) {
            syncCollider(*c->record_);
        }
    }
    freshColliders_.clear();
    freshBodies_.clear();
    flushDirty();
}

void Simulation::syncBody(BodyRecord& b) {
    if (settingsChanged(b)) {
        applySettings(b);
    }
    const Transform& t = b.object->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // The seen placement is stored first because moveBody places the body from it. An object that
    // has not moved leaves the engine body's motion alone.
    if (p != b.seenPosition || q != b.seenRotation) {
        b.seenPosition = p;
        b.seenRotation = q;
        moveBody(b);
    }
}

void Simulation::syncCollider(ColliderRecord& r) {
    // Only re-parenting can change which body a collider belongs to without the physics
    // world hearing of it: a body joining or leaving takes over or hands back its colliders
    // at once. So a body on the collider's own object is always already its body.
    const SceneObject& object = r.collider->object();
    if (r.body == nullptr || r.body->object != &object) {
        if (BodyRecord* body = bodyAbove(object); body != r.body) {
            rehome(r, body);
            return;
        }
    }
    if (r.trigger != r.collider->isTrigger) {
        rehome(r, r.body);
        return;
    }
    // A root object's local placement is its world placement, so these inputs settle the shape.
    // Below a parent, any ancestor may move the collider, so the shape is worked out each time.
    if (object.parent() == nullptr) {
        const Transform& t = object.transform();
        const ColliderRecord::Inputs now{t.localPosition(), t.localRotation(), t.localScale(),
                                         r.collider->shapeFields()};
        if (r.seen == now) {
            return;
        }
        r.seen = now;
    } else {
        // Forgotten, or a collider put back at the root at an earlier placement would match the
        // old inputs and keep the shape it had under its parent.
        r.seen.reset();
    }
    const WorldShape shape = r.collider->worldShape();
    if (shape == r.shape) {
        return;
    }
    r.shape = shape;
    if (!r.part) {
        moveOwnObject(r);
        return;
    }
    const PartPose pose = partPose(r, *r.body);
    // A part carried along by its body has a new world shape but the same pose, and needs no
    // rebuild. The pose is compared with the one built in, so small drifts add up: at 0.000003 a
    // move along one axis, the fourth passes the limit of 0.00001.
    if (!shape.sameSize(r.built) || !samePose(pose, r.pose)) {
        // Out of the world first, as the body's shape still names the engine shape replaced next.
        // The flush at the end of sync or syncFresh puts it back.
        r.body->rigid.remove();
        r.engineShape = makeEngineShape(shape);
        r.built = shape;
        r.pose = pose;
        markDirty(*r.body);
    }
}

}  // namespace altar::physics_detail
