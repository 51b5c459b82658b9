/*
 * Tells the CollisionListener components on both sides of a pair about trigger and collision
 * events. Each notify function calls notifySide twice with the roles swapped, and notifySide
 * gathers that side's listeners and runs the given call on them one by one. A listener may destroy
 * objects, so nothing but handles is kept from one call to the next.
 */
#include "platform/physics/detail/notifier.h"

#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/rigid_body.h"

namespace altar::physics_detail {

namespace {

// Taken as handles before any call, so a listener destroyed by an earlier one is skipped.
std::vector<Handle<CollisionListener>> listenersOf(const Collider& collider) {
    std::vector<Handle<CollisionListener>> out;
    for (CollisionListener* l : collider.object().getComponents<CollisionListener>()) {
        out.emplace_back(l);
    }
    const RigidBody* body = collider.attachedBody();
    // The body's listeners follow the collider's own. When both sit on one object they are already
    // in the list and would be told twice.
    if (body != nullptr && &body->object() != &collider.object()) {
        for (CollisionListener* l : body->object().getComponents<CollisionListener>()) {
            out.emplace_back(l);
        }
    }
    return out;
}

template <class Call>
void notifySide(const Handle<Collider>& self, const Handle<Collider>& other, Call call) {
    const Collider* s = self.get();
    if (s == nullptr || !other) {
        return;
    }
    for (const auto& h : listenersOf(*s)) {
        CollisionListener* listener = h.get();
        if (listener == nullptr) {
            continue;
        }
        const auto* component = dynamic_cast<const Component*>(listener);
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        // Looked up again for each listener, since the call before may have destroyed either
        // collider; the rest of this side then has nothing left to hear about.
        Collider* o = other.get();
        if (o == nullptr || !self) {
            return;
        }
        call(*listener, *o);
    }
}

}  // namespace

void notifyTriggerEnter(const TriggerPair& pair) {
    auto enter = [](CollisionListener& l, Collider& other) { l.onTriggerEnter(other); };
    notifySide(pair.first, pair.second, enter);
    notifySide(pair.second, pair.first, enter);
}

void notifyTriggerExit(const TriggerPair& pair) {
    auto exit = [](CollisionListener& l, Collider& other) { l.onTriggerExit(other); };
    notifySide(pair.first, pair.second, exit);
    notifySide(pair.second, pair.first, exit);
}

void notifyCollisionEnter(const CollisionEvent& e) {
    notifySide(e.first, e.second, [&](CollisionListener& l, Collider& other) {
        Collision c;
        c.collider = &other;
        c.body = e.secondBody.get();
        // Each side gets its own velocity minus the other's: with first at (3, 0, 0) and second at
        // (1, 0, 0), this side gets (2, 0, 0) and the second side (-2, 0, 0).
        c.relativeVelocity = e.firstVelocity - e.secondVelocity;
        c.point = e.point;
        c.normal = e.normalTowardsFirst;
        l.onCollisionEnter(c);
    });
    notifySide(e.second, e.first, [&](CollisionListener& l, Collider& other) {
        Collision c;
        c.collider = &other;
        c.body = e.firstBody.get();
        c.relativeVelocity = e.secondVelocity - e.firstVelocity;
        c.point = e.point;
        c.normal = -e.normalTowardsFirst;
        l.onCollisionEnter(c);
    });
}

}  // namespace altar::physics_detail
