/*
 * Stores a box as centre and half-sizes and derives its corners on each call, so an overlap test
 * needs just one distance per axis.
 */
#pragma once

#include <cmath>

#include "platform/math/vec.h"

namespace altar {

// An axis-aligned box in world space: a centre and the half-size along each axis.
struct Bounds {
    Vec3 center;
    Vec3 extents;

    // Expects lo not above hi on each axis; from 0 to 4 gives centre 2 and extent 2.
    static Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // Touching faces count as meeting: extents 1 and 2 with centres 3 apart still intersect.
    bool intersects(const Bounds& o) const {
        const Vec3 d = center - o.center;
        return std::abs(d.x) <= extents.x + o.extents.x &&
               std::abs(d.y) <= extents.y + o.extents.y && std::abs(d.z) <= extents.z + o.extents.z;
    }
    bool operator==(const Bounds&) const = default;
};

}  // namespace altar
