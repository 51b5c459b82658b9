/*
 * Turns the debug shapes of the 3D and the 2D physics world into the one outline form the renderer
 * draws. Both overloads build a new list on each call, one outline per shape in the order given,
 * and share the colour choice.
 */
#include "app/physics_outlines.h"

#include "platform/physics/physics_world.h"
#include "platform/physics2d/physics_world2d.h"

namespace altar {

namespace {

// The trigger test comes first, so a trigger on a body is yellow, not green.
Color outlineColor(bool trigger, bool onBody) {
    return trigger ? Color(1, 0.85f, 0.1f, 1)
                   : (onBody ? Color(0.2f, 1, 0.3f, 1) : Color(0.3f, 0.6f, 1, 1));
}

}  // namespace

std::vector<OutlineShape> colliderOutlines(const PhysicsWorld& physics) {
    std::vector<OutlineShape> out;
    for (const auto& d : physics.debugShapes()) {
        OutlineShape s;
        s.center = d.shape.center;
        s.rotation = d.shape.rotation;
        s.color = outlineColor(d.isTrigger, d.onBody);
        if (d.shape.kind == WorldShape::Kind::Box) {
            s.kind = OutlineShape::Kind::Box;
            // Half extents of (0.5, 1, 0.5) give a full size of (1, 2, 1).
            s.size = d.shape.halfExtents * 2.0f;
        } else {
            // Capsules are drawn as the sphere around their whole length.
            s.kind = OutlineShape::Kind::Sphere;
            // Radius 0.5 and half length 1 give 1.5, which reaches both tips.
            s.radius = d.shape.radius + d.shape.halfLength;
        }
        out.push_back(s);
    }
    return out;
}

std::vector<OutlineShape> colliderOutlines(const PhysicsWorld2D& physics) {
    std::vector<OutlineShape> out;
    for (const auto& d : physics.debugShapes()) {
        OutlineShape s;
        s.center = {d.center.x, d.center.y, 0};
        s.color = outlineColor(d.isTrigger, d.onBody);
        if (d.kind == DebugShape2D::Kind::Box) {
            s.kind = OutlineShape::Kind::Box;
            s.size = {d.size.x, d.size.y, 0};
            // The angle turns the box about z, within its plane.
            s.rotation = Quat::euler(0, 0, d.angle);
        } else {
            s.kind = OutlineShape::Kind::Sphere;
            s.radius = d.radius;
        }
        out.push_back(s);
    }
    return out;
}

}  // namespace altar
