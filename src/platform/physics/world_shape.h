#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/physics/bounds.h"

namespace altar {

// A collider's shape as it lies in the world, with its object's position, rotation and scale
// applied. Queries, trigger tests and the debug view all work on this form, so they agree
// with each other exactly (the simulation itself runs on the engine's own copy of the shape).
struct WorldShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;      // box
    float radius = 0;      // sphere and capsule
    float halfLength = 0;  // capsule: half the distance between the centres of its two caps
    int axis = 1;          // capsule: the local axis (0 x, 1 y, 2 z) along which the caps lie

    static WorldShape box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static WorldShape sphere(Vec3 center, float radius);
    static WorldShape capsule(Vec3 center, Quat rotation, int axis, float radius, float halfLength);

    Bounds bounds() const;
    // Capsule: the ends of the segment whose points lie `radius` inside the surface.
    Vec3 segmentStart() const;
    Vec3 segmentEnd() const;
    // Box: the corners, bottom face (-y) first, each face in the order -x-z, +x-z, +x+z, -x+z.
    std::array<Vec3, 8> corners() const;

    // Same kind and size, wherever it is placed.
    bool sameSize(const WorldShape& o) const {
        return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
               halfLength == o.halfLength && axis == o.axis;
    }
    bool operator==(const WorldShape&) const = default;
};

struct ShapeRayHit {
    float distance = 0;
    Vec3 normal;
};

// Touching counts as overlapping.
bool shapesOverlap(const WorldShape& a, const WorldShape& b);

// `direction` must have unit length. A ray that starts inside a shape does not hit it, so a
// ray cast from within an object reports what lies beyond it.
std::optional<ShapeRayHit> raycastShape(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance);

}  // namespace altar
