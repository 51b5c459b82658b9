#pragma once

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/simulation.h"

namespace altar::physics_detail {

// The broadphase finds the engine objects whose boxes meet `bounds`; a body's object stands
// for all its solid parts, any other object for its one collider.
template <class Visit>
void Simulation::visitCandidates(const Bounds& bounds, Visit visit) const {
    struct Callback : btBroadphaseAabbCallback {
        Visit* visit;
        explicit Callback(Visit* v) : visit(v) {}
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object->getUserIndex() == static_cast<int>(ObjectRole::Body)) {
                const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
                for (const ColliderRecord* part : body->parts) {
                    (*visit)(*part);
                }
            } else if (object->getUserIndex() == static_cast<int>(ObjectRole::Collider)) {
                (*visit)(*static_cast<const ColliderRecord*>(object->getUserPointer()));
            }
            return true;
        }
    } callback(&visit);
    engine_.broadphase().aabbTest(toBullet(bounds.min()), toBullet(bounds.max()), callback);
}

}  // namespace altar::physics_detail
