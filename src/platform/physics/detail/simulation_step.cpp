#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/groups.h"
#include "platform/physics/detail/notifier.h"
#include "platform/physics/detail/simulation.h"
#include "platform/physics/rigid_body.h"

namespace altar::physics_detail {

namespace {

// Contact points the engine keeps a little ahead of touching; closer than this counts.
constexpr float kTouchingDistance = 0.005f;

}  // namespace

void Simulation::step(float seconds) {
    sync();
    for (auto& b : bodies_) {
        if (b->kinematicAsleep) {
            continue;  // at rest, as the engine body itself says
        }
        b->velocityBeforeStep = fromBullet(b->rigid->getLinearVelocity());
        b->activeBeforeStep = b->rigid->isActive();
    }
    engine_.dynamics().stepSimulation(seconds, 0);
    for (auto& owned : bodies_) {
        if (owned->kinematic) {
            settleKinematic(*owned, seconds);
        } else {
            writeBack(*owned);
        }
    }
    notifyContacts();
}

void Simulation::writeBack(BodyRecord& b) {
    if (!b.rigid.placed() || (!b.activeBeforeStep && !b.rigid->isActive())) {
        return;
    }
    const btTransform& pose = b.rigid->getWorldTransform();
    Transform& t = b.object->transform();
    t.setPosition(fromBullet(pose.getOrigin()));
    t.setRotation(fromBullet(pose.getRotation()));
    // What reads back, so an untouched object compares equal at the next sync.
    b.seenPosition = t.position();
    b.seenRotation = t.rotation();
    // The engine's box was computed before the move; queries need the new one.
    engine_.dynamics().updateSingleAabb(b.rigid.get());
    for (ColliderRecord* part : b.parts) {
        part->shape = part->collider->worldShape();
        part->seen.reset();
    }
    for (ColliderRecord* rider : b.riders) {
        rider->shape = rider->collider->worldShape();
        rider->seen.reset();
        rider->object->setWorldTransform(toBullet(rider->shape.center, rider->shape.rotation));
        engine_.dynamics().updateSingleAabb(rider->object.get());
    }
}

void Simulation::settleKinematic(BodyRecord& b, float seconds) {
    if (b.kinematicAsleep) {
        return;
    }
    if (!b.rigid.placed()) {
        // Outside the engine's world the engine does not work out its speed; this does
        // what it would have done.
        b.rigid->saveKinematicState(seconds);
    }
    // It did not move in this step, so the engine has just worked out a speed of zero:
    // nothing is lost by leaving it out of the steps until logic moves it again.
    if (!b.kinematicMoved) {
        b.rigid->setActivationState(ISLAND_SLEEPING);
        b.velocityBeforeStep = {};
        b.activeBeforeStep = false;
        b.kinematicAsleep = true;
    }
    b.kinematicMoved = false;
}

std::vector<TriggerPair> Simulation::overlappingTriggerPairs() const {
    // The broadphase keeps every pair of engine objects whose boxes meet, updating it as they
    // move (see TriggerPairFilter); the pairs with a trigger in them are the candidates, and
    // the exact shapes decide.
    std::vector<TriggerPair> pairs;
    auto consider = [&](const ColliderRecord& t, const ColliderRecord& o) {
        if (&o == &t || &o.collider->object() == &t.collider->object() ||
            (o.body != nullptr && o.body == t.body) || !shapesOverlap(t.shape, o.shape)) {
            return;
        }
        const bool tFirst = t.sequence < o.sequence;
        pairs.push_back({PairKey::of(t.sequence, o.sequence), tFirst ? t.handle : o.handle,
                         tFirst ? o.handle : t.handle});
    };
    auto recordOf = [](const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object->getUserIndex() == static_cast<int>(ObjectRole::Collider)
                   ? static_cast<const ColliderRecord*>(object->getUserPointer())
                   : nullptr;
    };
    auto visitOther = [&](const ColliderRecord& trigger, const btBroadphaseProxy* proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == static_cast<int>(ObjectRole::Body)) {
            for (const ColliderRecord* part :
                 static_cast<const BodyRecord*>(object->getUserPointer())->parts) {
                consider(trigger, *part);
            }
        } else if (const ColliderRecord* other = recordOf(proxy)) {
            consider(trigger, *other);
        }
    };
    const btBroadphasePairArray& cached =
        engine_.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < cached.size(); ++i) {
        const btBroadphasePair& pair = cached[i];
        // A pair of two triggers is looked at once, from the first proxy's side.
        if (isTriggerProxy(*pair.m_pProxy0)) {
            if (const ColliderRecord* trigger = recordOf(pair.m_pProxy0)) {
                visitOther(*trigger, pair.m_pProxy1);
            }
        } else if (isTriggerProxy(*pair.m_pProxy1)) {
            if (const ColliderRecord* trigger = recordOf(pair.m_pProxy1)) {
                visitOther(*trigger, pair.m_pProxy0);
            }
        }
    }
    return pairs;
}

void Simulation::notifyContacts() {
    const ContactTracker::TriggerChanges triggers =
        contacts_.updateTriggers(overlappingTriggerPairs());

    // Touching pairs of engine objects, with the collider each side touches with.
    struct Side {
        const ColliderRecord* collider = nullptr;
        const BodyRecord* body = nullptr;
        std::uint64_t id = 0;
    };
    auto sideOf = [](const btCollisionObject* object, int childIndex) {
        Side s;
        if (object->getUserIndex() == static_cast<int>(ObjectRole::Body)) {
            s.body = static_cast<const BodyRecord*>(object->getUserPointer());
            s.id = s.body->id;
            if (!s.body->parts.empty()) {
                const bool inRange =
                    childIndex >= 0 && static_cast<std::size_t>(childIndex) < s.body->parts.size();
                s.collider = s.body->parts[inRange ? static_cast<std::size_t>(childIndex) : 0];
            }
        } else if (object->getUserIndex() == static_cast<int>(ObjectRole::Collider)) {
            s.collider = static_cast<const ColliderRecord*>(object->getUserPointer());
            s.id = s.collider->sequence;
        }
        return s;
    };
    // Every touching pair is listed each step, but only the new ones become events.
    struct Touch {
        const btPersistentManifold* manifold;
        int point;
    };
    std::vector<PairKey> keys;
    std::vector<Touch> touches;
    btCollisionDispatcher& dispatcher = engine_.dispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    keys.reserve(static_cast<std::size_t>(manifolds));
    touches.reserve(static_cast<std::size_t>(manifolds));
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int deepest = -1;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const float d = m->getContactPoint(p).getDistance();
            if (d <= kTouchingDistance &&
                (deepest < 0 || d < m->getContactPoint(deepest).getDistance())) {
                deepest = p;
            }
        }
        if (deepest < 0) {
            continue;
        }
        const btManifoldPoint& point = m->getContactPoint(deepest);
        const Side a = sideOf(m->getBody0(), point.m_index0);
        const Side b = sideOf(m->getBody1(), point.m_index1);
        if (a.collider == nullptr || b.collider == nullptr) {
            continue;
        }
        keys.push_back(PairKey::of(a.id, b.id));
        touches.push_back({m, deepest});
    }
    std::vector<CollisionEvent> began;
    for (std::size_t index : contacts_.updateTouches(keys)) {
        const btPersistentManifold* m = touches[index].manifold;
        const btManifoldPoint& point = m->getContactPoint(touches[index].point);
        Side a = sideOf(m->getBody0(), point.m_index0);
        Side b = sideOf(m->getBody1(), point.m_index1);
        Vec3 normalTowardsA = fromBullet(point.m_normalWorldOnB);
        if (b.collider->sequence < a.collider->sequence) {
            std::swap(a, b);
            normalTowardsA = -normalTowardsA;
        }
        CollisionEvent e;
        e.order = {a.collider->sequence, b.collider->sequence};
        e.first = a.collider->handle;
        e.second = b.collider->handle;
        if (a.body != nullptr) {
            e.firstBody = a.body->handle;
            e.firstVelocity = a.body->velocityBeforeStep;
        }
        if (b.body != nullptr) {
            e.secondBody = b.body->handle;
            e.secondVelocity = b.body->velocityBeforeStep;
        }
        e.point = fromBullet(point.getPositionWorldOnB());
        e.normalTowardsFirst = normalTowardsA;
        began.push_back(std::move(e));
    }
    std::sort(began.begin(), began.end(),
              [](const CollisionEvent& x, const CollisionEvent& y) { return x.order < y.order; });

    // Nothing above runs game code; from here on listeners may change anything.
    for (const TriggerPair& p : triggers.exits) {
        notifyTriggerExit(p);
    }
    for (const TriggerPair& p : triggers.enters) {
        notifyTriggerEnter(p);
    }
    for (const CollisionEvent& e : began) {
        notifyCollisionEnter(e);
    }
}

}  // namespace altar::physics_detail
