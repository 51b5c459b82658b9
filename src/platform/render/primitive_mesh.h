#pragma once

#include <vector>

#include "platform/math/vec.h"

namespace altar {

// The built-in shapes, at their usual sizes: a unit cube, a sphere of diameter 1, a capsule
// and a cylinder 2 high and 1 across (along y), and a unit quad in the xy plane facing -z.
enum class PrimitiveMesh { Cube, Sphere, Capsule, Quad, Cylinder };

struct MeshTriangle {
    Vec3 a, b, c;
    Vec3 normal;  // outward, unit length
};

// The triangles of a shape in its local space; closed shapes wind so that the normal faces
// out. The tables are built once and never change.
const std::vector<MeshTriangle>& primitiveTriangles(PrimitiveMesh mesh);
// Closed shapes hide their back faces; the quad is seen from both sides.
bool isClosedPrimitive(PrimitiveMesh mesh);

}  // namespace altar
