#include "app/physics_outlines.h"

#include "platform/physics/physics_world.h"

namespace altar {

std::vector<OutlineShape> colliderOutlines(const PhysicsWorld& physics) {
    std::vector<OutlineShape> out;
    for (const auto& d : physics.debugShapes()) {
        OutlineShape s;
        s.center = d.shape.center;
        s.rotation = d.shape.rotation;
        s.color = d.isTrigger ? Color(1, 0.85f, 0.1f, 1)
                              : (d.onBody ? Color(0.2f, 1, 0.3f, 1) : Color(0.3f, 0.6f, 1, 1));
        if (d.shape.kind == WorldShape::Kind::Box) {
            s.kind = OutlineShape::Kind::Box;
            s.size = d.shape.halfExtents * 2.0f;
        } else {
            // Capsules are drawn as the sphere around their whole length.
            s.kind = OutlineShape::Kind::Sphere;
            s.radius = d.shape.radius + d.shape.halfLength;
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace altar
