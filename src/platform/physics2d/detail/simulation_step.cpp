// The step itself: movement, write-back and the contact notifications.
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics2d/collision_listener2d.h"
#include "platform/physics2d/detail/box2d_math.h"
#include "platform/physics2d/detail/simulation.h"
#include "platform/physics2d/rigidbody2d.h"

namespace altar::physics2d_detail {

namespace {

// How often the engine's solver repeats over velocities and then positions in each step; more
// passes make contacts stiffer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Two solid colliders that started touching in the last step; `first` has the lower number.
struct CollisionEvent {
    ContactPair pair;
    // Handles rather than pointers: they are resolved only when a listener is called, so a body
    // destroyed by an earlier listener arrives as null. They stay empty for a collider without a
    // body.
    Handle<Rigidbody2D> firstBody;
    Handle<Rigidbody2D> secondBody;
    // Both are velocities from before the engine step, because the solver has already changed the
    // bodies' own velocities by the time the event is made.
    Vec2 firstVelocity;
    Vec2 secondVelocity;
    Vec2 point;
    Vec2 normalTowardsFirst;
};

// Taken as handles before any call, so a listener destroyed by an earlier one is skipped.
std::vector<Handle<CollisionListener2D>> listenersOf(const Collider2D& collider) {
    std::vector<Handle<CollisionListener2D>> out;
    for (CollisionListener2D* l : collider.object().getComponents<CollisionListener2D>()) {
        out.emplace_back(l);
    }
    // A collider may sit on a different object from its body. The body's listeners are added only
    // in that case; otherwise each of them would be listed, and called, twice.
    const Rigidbody2D* body = collider.attachedRigidbody();
    if (body != nullptr && &body->object() != &collider.object()) {
        for (CollisionListener2D* l : body->object().getComponents<CollisionListener2D>()) {
            out.emplace_back(l);
        }
    }
    return out;
}

// Calls each live, enabled listener of `self`'s side while both colliders are alive.
template <class Call>
void notifySide(const Handle<Collider2D>& self, const Handle<Collider2D>& other, Call call) {
    const Collider2D* s = self.get();
    if (s == nullptr || !other) {
        return;
    }
    for (const auto& h : listenersOf(*s)) {
        CollisionListener2D* listener = h.get();
        if (listener == nullptr) {
            continue;
        }
        // The listener interface is not itself a component, so a cross-cast finds the component
        // side. The enabled state is read just before the call, so a listener switched off by an
        // earlier one is skipped.
        const auto* component = dynamic_cast<const Component*>(listener);
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        // Both colliders are looked up again on each pass, since the previous call may have
        // destroyed either; once one is gone, the rest of this side hears nothing.
        Collider2D* o = other.get();
        if (o == nullptr || !self) {
            return;
        }
        call(*listener, *o);
    }
}

Collision2D collisionFor(Collider2D& other, Rigidbody2D* otherBody, Vec2 relativeVelocity,
                         Vec2 point, Vec2 normal) {
    Collision2D c;
    c.collider = &other;
    c.body = otherBody;
    c.relativeVelocity = relativeVelocity;
    c.point = point;
    c.normal = normal;
    return c;
}

// Entries of `a` whose key is not in `b`; both ascending.
template <class A, class B, class Key>
std::vector<std::size_t> missingFrom(const std::vector<A>& a, const std::vector<B>& b, Key key) {
    // One merge walk: `j` never moves back, so the cost is linear, but unsorted input would give
    // wrong results. With keys 2, 5, 9 in `a` and 5, 7 in `b`, 2 is below 5 and is missing, 5
    // matches, and 9 runs past the end of `b`, so the returned indices are 0 and 2.
    std::vector<std::size_t> out;
    std::size_t j = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        while (j < b.size() && key(b[j]) < key(a[i])) {
            ++j;
        }
        if (j == b.size() || key(b[j]) != key(a[i])) {
            out.push_back(i);
        }
    }
    return out;
}

}  // namespace

void Simulation::step(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative times; the
    // division by `seconds` below relies on it.
    if (!(seconds > 0)) {
        return;
    }
    sync();
    for (auto& b : bodies_) {
        // Kept for the collision events, which report the speed at which the bodies met rather
        // than the speed left after the solver.
        b->velocityBeforeStep = fromEngine(b->body->GetLinearVelocity());
        if (b->moveTarget) {
            // A requested move is carried out as the velocity that covers the distance in exactly
            // one step, so the body meets obstacles on the way. Moving 0.5 units in 0.02 s sets 25
            // units per second, and that is also the velocity a collision in this step reports.
            const Vec2 delta = *b->moveTarget - fromEngine(b->body->GetPosition());
            b->restoreVelocity = b->velocityBeforeStep;
            b->velocityBeforeStep = delta / seconds;
            b->body->SetLinearVelocity(toEngine(b->velocityBeforeStep));
            b->body->SetAwake(true);
            b->moveTarget.reset();
        }
    }
    engine_.Step(seconds, kVelocityIterations, kPositionIterations);
    // The move's velocity must last one step only, or the body would keep drifting. Putting the
    // old one back also discards what contacts did to the linear velocity during the move.
    for (auto& b : bodies_) {
        if (b->restoreVelocity) {
            b->body->SetLinearVelocity(toEngine(*b->restoreVelocity));
            b->restoreVelocity.reset();
        }
    }
    extent_.reset();
    // Objects get their new placement before any listener runs, so a listener reads transforms
    // that agree with the contacts it is told about.
    writeBack();
    notifyContacts();
}

void Simulation::writeBack() {
    for (auto& b : bodies_) {
        if (!b->body->IsAwake()) {
            continue;
        }
        Transform& t = b->object->transform();
        const Vec2 position = fromEngine(b->body->GetPosition());
        // The transform is touched only on a real change, and its z is kept because the simulation
        // knows just x and y.
        if (position != b->seenPosition) {
            const Vec3 before = t.position();
            t.setPosition({position.x, position.y, before.z});
        }
        const float angle = b->body->GetAngle();
        // Compared in the engine's own radians, not with the angle read back in degrees, which has
        // gone through a quaternion and may differ by rounding or whole turns. A change replaces
        // the whole rotation, so turns about x and y become zero.
        if (angle != b->writtenAngle) {
            t.setRotation(Quat::euler(0, 0, angle * kDegreesPerRadian));
            b->writtenAngle = angle;
        }
        // As the object reads back, so the next sync sees no move by logic.
        const Vec3 p = t.position();
        b->seenPosition = {p.x, p.y};
        b->seenAngle = t.rotation().eulerAngles().z;
    }
}

void Simulation::notifyContacts() {
    std::vector<ContactPair> triggersNow;
    std::vector<std::pair<PairKey, b2Contact*>> touchesNow;
    for (b2Contact* c = engine_.GetContactList(); c != nullptr; c = c->GetNext()) {
        // The engine also lists contacts whose bounding boxes overlap while the shapes are still
        // apart.
        if (!c->IsTouching()) {
            continue;
        }
        ColliderRecord* a = recordOf(c->GetFixtureA());
        ColliderRecord* b = recordOf(c->GetFixtureB());
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // The engine chooses A and B by its own rules, so pairs are put in registration order
        // here. If A has number 7 and B has 3, B becomes the first collider.
        const PairKey key = PairKey::of(a->sequence, b->sequence);
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            const bool aFirst = a->sequence < b->sequence;
            triggersNow.push_back(
                {key, aFirst ? a->handle : b->handle, aFirst ? b->handle : a->handle});
        } else {
            touchesNow.emplace_back(key, c);
        }
    }
    // Sorting serves twice: `missingFrom` needs ascending keys, and listeners are called in this
    // order instead of the engine's list order.
    std::sort(triggersNow.begin(), triggersNow.end(),
              [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });
    std::sort(touchesNow.begin(), touchesNow.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });

    auto pairKey = [](const ContactPair& p) { return p.key; };
    std::vector<ContactPair> exits;
    // Old pairs absent now are exits; new pairs absent before are enters. If the last step held P
    // and Q and this one holds Q and R, P exits, R enters and Q is silent.
    for (std::size_t i : missingFrom(triggers_, triggersNow, pairKey)) {
        exits.push_back(triggers_[i]);
    }
    std::vector<ContactPair> enters;
    for (std::size_t i : missingFrom(triggersNow, triggers_, pairKey)) {
        enters.push_back(triggersNow[i]);
    }
    // Collision records are made before any listener runs: a listener may destroy what the
    // engine's contacts point to.
    std::vector<CollisionEvent> collisions;
    // Works on both lists: `touches_` stores bare keys, while `touchesNow` pairs each key with its
    // contact.
    auto touchKey = [](const auto& t) -> PairKey {
        if constexpr (std::is_same_v<std::decay_t<decltype(t)>, PairKey>) {
            return t;
        } else {
            return t.first;
        }
    };
    // Only touches that were not there after the last step make an event; a lasting touch is not
    // repeated and an ended one is not reported.
    for (std::size_t i : missingFrom(touchesNow, touches_, touchKey)) {
        b2Contact* c = touchesNow[i].second;
        ColliderRecord* a = recordOf(c->GetFixtureA());
        ColliderRecord* b = recordOf(c->GetFixtureB());
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        // The normal is a direction of unit length, so it is copied without the length conversion
        // that the contact point needs.
        const Vec2 normalAToB{manifold.normal.x, manifold.normal.y};
        const bool aFirst = a->sequence < b->sequence;
        ColliderRecord* first = aFirst ? a : b;
        ColliderRecord* second = aFirst ? b : a;
        CollisionEvent e;
        e.pair = {touchesNow[i].first, first->handle, second->handle};
        if (first->body != nullptr) {
            e.firstBody = first->body->handle;
            e.firstVelocity = first->body->velocityBeforeStep;
        }
        if (second->body != nullptr) {
            e.secondBody = second->body->handle;
            e.secondVelocity = second->body->velocityBeforeStep;
        }
        // The first contact point stands for the whole touch; with no points, the manifold's
        // entries are not set and a default point is used.
        const int points = c->GetManifold()->pointCount;
        e.point = points > 0 ? fromEngine(manifold.points[0]) : Vec2{};
        // The engine's normal points from A to B; towards the first collider is from the
        // second to the first.
        e.normalTowardsFirst = aFirst ? -normalAToB : normalAToB;
        collisions.push_back(e);
    }
    // The remembered sets are replaced before listeners run, so the next step compares against
    // this one whatever the listeners change. For touches only keys are kept, because the engine
    // may free its contacts before then.
    triggers_ = std::move(triggersNow);
    touches_.clear();
    touches_.reserve(touchesNow.size());
    for (const auto& t : touchesNow) {
        touches_.push_back(t.first);
    }

    // These loops walk local lists, so a listener that changes the simulation cannot disturb them.
    for (const ContactPair& p : exits) {
        auto exit = [](CollisionListener2D& l, Collider2D& other) { l.onTriggerExit2D(other); };
        notifySide(p.first, p.second, exit);
        notifySide(p.second, p.first, exit);
    }
    for (const ContactPair& p : enters) {
        auto enter = [](CollisionListener2D& l, Collider2D& other) { l.onTriggerEnter2D(other); };
        notifySide(p.first, p.second, enter);
        notifySide(p.second, p.first, enter);
    }
    for (const CollisionEvent& e : collisions) {
        // Each side gets the values from its own point of view: its velocity minus the other's,
        // and a normal pointing towards itself. With velocities 3 and -2 along x, the first side
        // hears 5 and the second -5.
        notifySide(e.pair.first, e.pair.second, [&](CollisionListener2D& l, Collider2D& other) {
            l.onCollisionEnter2D(collisionFor(other, e.secondBody.get(),
                                              e.firstVelocity - e.secondVelocity, e.point,
                                              e.normalTowardsFirst));
        });
        notifySide(e.pair.second, e.pair.first, [&](CollisionListener2D& l, Collider2D& other) {
            l.onCollisionEnter2D(collisionFor(other, e.firstBody.get(),
                                              e.secondVelocity - e.firstVelocity, e.point,
                                              -e.normalTowardsFirst));
        });
    }
}

}  // namespace altar::physics2d_detail
