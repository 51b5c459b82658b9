/*
 * Answers two questions about boxes, spheres and capsules placed in the world: whether two of them
 * overlap, and where a ray first enters one. The factories normalise sizes, and shapesOverlap and
 * raycastShape then pick a helper by kind. A capsule is treated as a segment thickened by its
 * radius, so its tests reduce to distances from that segment. Box tests against round shapes and
 * rays first move the other side into the box's own frame, where its faces line up with the axes.
 * Distances are compared squared to avoid square roots.
 */
#include "platform/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace altar {

namespace {

// Values at or below about this size count as zero before a division. It is applied to squared
// lengths, where it stands for a length of 1e-6, and also to single direction components and
// determinants.
constexpr float kParallel = 1e-12f;

Vec3 absolute(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
// Any index other than 0 or 1 reads z, so callers must stay within 0 to 2.
float component(Vec3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vec3 unitAxis(int i) {
    return i == 0 ? Vec3::right() : (i == 1 ? Vec3::up() : Vec3::forward());
}

// The world directions of a shape's local x, y and z axes, in that order.
struct Frame {
    Vec3 axis[3];
};
Frame frameOf(const Quat& q) {
    return {{q * Vec3::right(), q * Vec3::up(), q * Vec3::forward()}};
}

// Sums the squared overshoot past the faces on each axis, giving 0 for a point inside or on the
// box. For half extents (1, 1, 1) the point (3, 0, 2) overshoots by 2, 0 and 1, which gives 5. The
// point must already be in the box's frame.
float squaredDistancePointBox(Vec3 local, Vec3 halfExtents) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) {
        const float v = component(local, i);
        const float e = component(halfExtents, i);
        const float excess = v < -e ? -e - v : (v > e ? v - e : 0.0f);
        sum += excess * excess;
    }
    return sum;
}

float squaredDistancePointSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = ab.lengthSquared();
    // A segment with no length keeps t at 0 and is measured as the point a, which avoids dividing
    // by zero.
    float t = len2 > kParallel ? dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).lengthSquared();
}

// Closest points of two segments (the standard clamped solution of the two-parameter problem).
float squaredDistanceSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = d1.lengthSquared();
    const float e = d2.lengthSquared();
    const float f = dot(d2, r);
    float s = 0;
    float t = 0;
    // Both segments are points, so r is the whole gap; the later branches divide by a or e and
    // rely on this case being gone.
    if (a <= kParallel && e <= kParallel) {
        return r.lengthSquared();
    }
    if (a <= kParallel) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= kParallel) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            // The determinant vanishes for parallel segments, where many pairs are equally close;
            // s then starts at 0 and t is solved to match.
            s = denom > kParallel ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the closest point on the second segment, so s has to be solved
            // again for that end. Keeping the old s would overstate the distance.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).lengthSquared();
}

// The distance from a point moving along a segment to a box is convex in the segment
// parameter, so a ternary search finds its minimum; capsules are rare enough for this to be
// cheaper than it looks.
float squaredDistanceSegmentBox(Vec3 a, Vec3 b, Vec3 halfExtents) {
    auto at = [&](float t) { return squaredDistancePointBox(a + (b - a) * t, halfExtents); };
    float lo = 0;
    float hi = 1;
    // Each round keeps two thirds of the range, so 48 rounds leave about 3.5e-9 of it, finer than
    // a float can resolve near 1.
    for (int i = 0; i < 48; ++i) {
        const float m1 = lo + (hi - lo) / 3;
        const float m2 = hi - (hi - lo) / 3;
        // On a tie a convex function has its minimum between m1 and m2, so dropping the part
        // beyond m2 loses nothing.
        if (at(m1) <= at(m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    // The search only closes in on the ends without sampling them, so both are measured directly
    // for minima that lie there.
    return std::min({at(0), at(1), at((lo + hi) * 0.5f)});
}

bool boxBox(const WorldShape& a, const WorldShape& b) {
    // Separating axis test over the 15 candidate axes of two oriented boxes.
    const Frame fa = frameOf(a.rotation);
    const Frame fb = frameOf(b.rotation);
    const float ea[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float eb[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    float r[3][3];
    float absR[3][3];
    // A small allowance keeps nearly parallel edges from producing a false separating axis.
    constexpr float kSlack = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cosine between axis i of a and axis j of b. With this table the remaining tests can
            // run in a's frame.
            r[i][j] = dot(fa.axis[i], fb.axis[j]);
            absR[i][j] = std::abs(r[i][j]) + kSlack;
        }
    }
    const Vec3 d = b.center - a.center;
    const float t[3] = {dot(d, fa.axis[0]), dot(d, fa.axis[1]), dot(d, fa.axis[2])};
    // Face axes of a: the boxes are apart when the distance between centres along the axis exceeds
    // both half widths added. Aligned boxes with half extents of 1 and centres 2.5 apart are
    // separated, as 2.5 exceeds about 2. The strict comparison lets touching boxes pass as
    // overlapping.
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) {
            return false;
        }
    }
    // Face axes of b; the centre offset is held in a's frame, so it is projected through column j
    // of r.
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(proj) > ra + eb[j]) {
            return false;
        }
    }
    // Cross products of one edge direction from each box, which catch boxes that meet edge to edge
    // and that no face axis separates. The products are not normalised; both sides of the
    // comparison carry the same length factor, so the result stands.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float proj = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(proj) > ra + rb) {
                return false;
            }
        }
    }
    // Convex boxes with no separating axis among these candidates must overlap.
    return true;
}

// The translation has to come off before the rotation is undone. No scale is involved, since the
// half extents are already in world units.
Vec3 toLocal(const WorldShape& box, Vec3 p) {
    return box.rotation.inverse() * (p - box.center);
}

bool boxSphere(const WorldShape& box, const WorldShape& sphere) {
    return squaredDistancePointBox(toLocal(box, sphere.center), box.halfExtents) <=
           sphere.radius * sphere.radius;
}

// Moving both ends into the box's frame keeps the segment's length, so the capsule's radius can be
// compared unchanged.
bool boxCapsule(const WorldShape& box, const WorldShape& capsule) {
    const float d2 = squaredDistanceSegmentBox(toLocal(box, capsule.segmentStart()),
                                               toLocal(box, capsule.segmentEnd()), box.halfExtents);
    return d2 <= capsule.radius * capsule.radius;
}

bool sphereSphere(const WorldShape& a, const WorldShape& b) {
    const float r = a.radius + b.radius;
    return (a.center - b.center).lengthSquared() <= r * r;
}

// Adding the sphere's radius to the capsule's reduces the test to a point against a segment.
bool sphereCapsule(const WorldShape& sphere, const WorldShape& capsule) {
    const float r = sphere.radius + capsule.radius;
    return squaredDistancePointSegment(sphere.center, capsule.segmentStart(),
                                       capsule.segmentEnd()) <= r * r;
}

bool capsuleCapsule(const WorldShape& a, const WorldShape& b) {
    const float r = a.radius + b.radius;
    return squaredDistanceSegmentSegment(a.segmentStart(), a.segmentEnd(), b.segmentStart(),
                                         b.segmentEnd()) <= r * r;
}

// Entry distance of a ray into a sphere; none when it misses or starts inside.
std::optional<ShapeRayHit> raySphere(Vec3 center, float radius, Vec3 origin, Vec3 direction) {
    const Vec3 m = origin - center;
    // With a unit direction the hit distances solve t*t + 2*b*t + c = 0, and a negative c means
    // the origin is inside.
    const float c = m.lengthSquared() - radius * radius;
    if (c < 0) {
        return std::nullopt;
    }
    const float b = dot(m, direction);
    // From outside or on the surface, a ray heading away from the centre cannot enter.
    if (b > 0) {
        return std::nullopt;
    }
    const float disc = b * b - c;
    if (disc < 0) {
        return std::nullopt;
    }
    // The smaller root is the entry. From (-3, 0, 0) along +x towards a unit sphere at the origin,
    // b is -3, c is 8 and disc is 1, so t is 2. The max absorbs rounding just below zero.
    const float t = std::max(0.0f, -b - std::sqrt(disc));
    const Vec3 n = (origin + direction * t - center).normalized();
    // With a radius of zero there is no outward direction at the hit, so the normal faces back
    // along the ray.
    return ShapeRayHit{t, n.lengthSquared() > 0 ? n : -direction};
}

// Clips the ray against the three pairs of parallel faces. The ray is in the box between the
// latest entry and the earliest exit, and the axis of that latest entry gives the face that was
// hit.
std::optional<ShapeRayHit> rayBox(const WorldShape& box, Vec3 origin, Vec3 direction) {
    const Vec3 o = toLocal(box, origin);
    const Vec3 d = box.rotation.inverse() * direction;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        const float oi = component(o, i);
        const float di = component(d, i);
        const float e = component(box.halfExtents, i);
        // A ray parallel to this pair of faces never crosses them: it misses if it lies outside
        // them, and otherwise they set no limit.
        if (std::abs(di) < kParallel) {
            if (oi < -e || oi > e) {
                return std::nullopt;
            }
            continue;
        }
        float t1 = (-e - oi) / di;
        float t2 = (e - oi) / di;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // When an edge or corner is hit, the strict comparison keeps the earlier axis, so x wins
        // over y and y over z.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            // A ray moving towards positive values enters through the negative face, so the
            // outward normal points against its motion.
            enterSign = di > 0 ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) {
            return std::nullopt;
        }
    }
    if (enterAxis < 0 || tEnter < 0) {
        return std::nullopt;  // starts inside, or the box lies behind the origin
    }
    return ShapeRayHit{tEnter, box.rotation * (unitAxis(enterAxis) * enterSign)};
}

std::optional<ShapeRayHit> rayCapsule(const WorldShape& capsule, Vec3 origin, Vec3 direction) {
    const Vec3 a = capsule.segmentStart();
    const Vec3 b = capsule.segmentEnd();
    const float r = capsule.radius;
    // Tested for the whole capsule first: an origin inside the cylinder can be outside both end
    // spheres, and would otherwise report a far cap from within.
    if (squaredDistancePointSegment(origin, a, b) < r * r) {
        return std::nullopt;
    }
    // Starting outside the whole capsule, its first hit is the first hit of one of its parts:
    // the two end spheres and the side of the cylinder between them.
    std::optional<ShapeRayHit> best = raySphere(a, r, origin, direction);
    if (auto hb = raySphere(b, r, origin, direction);
        hb && (!best || hb->distance < best->distance)) {
        best = hb;
    }
    const Vec3 ab = b - a;
    const float length = ab.length();
    // Without a usable length there is no axis direction to divide out, and the end spheres
    // already cover the shape.
    if (length > 1e-6f) {
        const Vec3 u = ab / length;
        const Vec3 m = origin - a;
        const float md = dot(m, u);
        const float dd = dot(direction, u);
        // Removing the part along the axis leaves a ray against a circle. The remaining direction
        // is shorter than 1, so its squared length qa stays in the quadratic.
        const Vec3 mp = m - u * md;
        const Vec3 dp = direction - u * dd;
        const float qa = dp.lengthSquared();
        // A ray along the axis cannot cross the side, only the caps.
        if (qa > kParallel) {
            const float qb = dot(mp, dp);
            const float qc = mp.lengthSquared() - r * r;
            const float disc = qb * qb - qa * qc;
            if (disc >= 0) {
                const float t = (-qb - std::sqrt(disc)) / qa;
                const float s = md + t * dd;
                // The quadratic describes an endless cylinder, so hits whose position s along the
                // axis falls beyond either end are dropped and left to the spheres.
                if (t >= 0 && s >= 0 && s <= length && (!best || t < best->distance)) {
                    best = ShapeRayHit{t, ((mp + dp * t) / r).normalized()};
                }
            }
        }
    }
    return best;
}

}  // namespace

WorldShape WorldShape::box(Vec3 c, Quat q, Vec3 e) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = c;
    s.rotation = q;
    // Half extents are made positive because a negative one, such as from a mirrored scale, would
    // break the range tests.
    s.halfExtents = absolute(e);
    return s;
}

WorldShape WorldShape::sphere(Vec3 c, float r) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    s.radius = std::abs(r);
    return s;
}

WorldShape WorldShape::capsule(Vec3 c, Quat q, int capsuleAxis, float r, float half) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.center = c;
    s.rotation = q;
    s.axis = std::clamp(capsuleAxis, 0, 2);
    s.radius = std::abs(r);
    // A negative half length becomes 0, which turns the capsule into a sphere instead of swapping
    // its ends.
    s.halfLength = std::max(0.0f, half);
    return s;
}

Vec3 WorldShape::segmentStart() const {
    return center - rotation * (unitAxis(axis) * halfLength);
}

Vec3 WorldShape::segmentEnd() const {
    return center + rotation * (unitAxis(axis) * halfLength);
}

// Gives the tightest axis-aligned box. A box's half size sums what each rotated axis contributes:
// half extents of 1 turned 45 degrees about z reach about 0.707 + 0.707 = 1.414 along x and y. A
// capsule takes its segment's reach on each axis and adds the radius.
Bounds WorldShape::bounds() const {
    switch (kind) {
        case Kind::Box: {
            const Frame f = frameOf(rotation);
            const Vec3 e = absolute(f.axis[0]) * halfExtents.x +
                           absolute(f.axis[1]) * halfExtents.y +
                           absolute(f.axis[2]) * halfExtents.z;
            return {center, e};
        }
        case Kind::Sphere:
            return {center, {radius, radius, radius}};
        case Kind::Capsule: {
            const Vec3 h = absolute(rotation * (unitAxis(axis) * halfLength));
            return {center, h + Vec3{radius, radius, radius}};
        }
    }
    return {center, {}};
}

std::array<Vec3, 8> WorldShape::corners() const {
    const Vec3 e = halfExtents;
    const Vec3 local[8] = {{-e.x, -e.y, -e.z}, {e.x, -e.y, -e.z}, {e.x, -e.y, e.z},
                           {-e.x, -e.y, e.z},  {-e.x, e.y, -e.z}, {e.x, e.y, -e.z},
                           {e.x, e.y, e.z},    {-e.x, e.y, e.z}};
    std::array<Vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        out[static_cast<std::size_t>(i)] = center + rotation * local[i];
    }
    return out;
}

bool shapesOverlap(const WorldShape& a, const WorldShape& b) {
    // Overlap is symmetric, so ordering the pair by kind (box, sphere, capsule) leaves six
    // combinations to handle. The swapped call cannot swap again.
    if (a.kind > b.kind) {
        return shapesOverlap(b, a);
    }
    using K = WorldShape::Kind;
    switch (a.kind) {
        case K::Box:
            if (b.kind == K::Box)
                return boxBox(a, b);
            if (b.kind == K::Sphere)
                return boxSphere(a, b);
            return boxCapsule(a, b);
        case K::Sphere:
            if (b.kind == K::Sphere)
                return sphereSphere(a, b);
            return sphereCapsule(a, b);
        case K::Capsule:
            return capsuleCapsule(a, b);
    }
    return false;
}

std::optional<ShapeRayHit> raycastShape(const WorldShape& shape, Vec3 origin, Vec3 direction,
                                        float maxDistance) {
    std::optional<ShapeRayHit> hit;
    switch (shape.kind) {
        case WorldShape::Kind::Box:
            hit = rayBox(shape, origin, direction);
            break;
        case WorldShape::Kind::Sphere:
            hit = raySphere(shape.center, shape.radius, origin, direction);
            break;
        case WorldShape::Kind::Capsule:
            hit = rayCapsule(shape, origin, direction);
            break;
    }
    // The helpers search without a limit, so the range is applied here; a hit exactly at
    // maxDistance still counts.
    if (hit && hit->distance > maxDistance) {
        return std::nullopt;
    }
    return hit;
}

}  // namespace altar
