/*
 * Builds the triangles of the built-in shapes on first request and afterwards hands out references
 * to the same tables. Round shapes begin as a profile of heights and radii that revolve() sweeps
 * around y, while the cube is assembled from six squares. Both go through addTriangle, which turns
 * faces outward, so their corner order does not matter. The quad lies in a plane through the
 * origin, where that test cannot tell the sides apart, so it states its normal itself.
 */
#include "platform/render/primitive_mesh.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace altar {

namespace {

constexpr int kSegments = 14;  // around the y axis
constexpr int kRings = 8;      // per hemisphere of a sphere or capsule

// All shapes are convex around the origin, so a face's outward side is the one away from it.
void addTriangle(std::vector<MeshTriangle>& out, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = cross(b - a, c - a);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-7
    // before normalizing a near-zero vector.
    if (n.lengthSquared() < 1e-12f) {
        return;  // the collapsed slivers at a pole
    }
    n = n.normalized();
    if (dot(n, (a + b + c) / 3) < 0) {
        n = -n;
        // Reverses the winding as well, so the corner order still agrees with the flipped normal.
        std::swap(b, c);
    }
    out.push_back({a, b, c, n});
}

// A shape of revolution around y from a profile of (height, radius) rings, top to bottom.
std::vector<MeshTriangle> revolve(const std::vector<std::pair<float, float>>& profile) {
    std::vector<MeshTriangle> out;
    auto at = [](std::pair<float, float> ring, int segment) {
        const float angle = 2 * std::numbers::pi_v<float> * segment / kSegments;
        return Vec3{ring.second * std::cos(angle), ring.first, ring.second * std::sin(angle)};
    };
    // Written as i + 1 < size because size() - 1 would wrap around for an empty profile.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int s = 0; s < kSegments; ++s) {
            const Vec3 a = at(profile[i], s), b = at(profile[i], s + 1);
            const Vec3 c = at(profile[i + 1], s), d = at(profile[i + 1], s + 1);
            addTriangle(out, a, b, d);
            addTriangle(out, a, d, c);
        }
    }
    return out;
}

// Returns kRings / 2 + 1 = 5 rings from the top down for either half; the bottom counts k
// backwards to put its pole last. At i = 2, t is 45 degrees, so the radius and the distance from
// centerY are both about 0.354.
std::vector<std::pair<float, float>> hemisphere(float centerY, bool top) {
    std::vector<std::pair<float, float>> rings;
    for (int i = 0; i <= kRings / 2; ++i) {
        const int k = top ? i : kRings / 2 - i;
        const float t = std::numbers::pi_v<float> * 0.5f * k / (kRings / 2);
        const float y = 0.5f * std::cos(t);
        rings.emplace_back(top ? centerY + y : centerY - y, 0.5f * std::sin(t));
    }
    return rings;
}

std::vector<MeshTriangle> cube() {
    std::vector<MeshTriangle> out;
    const float h = 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 n = axes[axis];
        const Vec3 u = axes[(axis + 1) % 3];
        const Vec3 v = axes[(axis + 2) % 3];
        for (const float side : {-1.0f, 1.0f}) {
            const Vec3 c = n * (h * side);
            const Vec3 p0 = c - u * h - v * h, p1 = c + u * h - v * h;
            const Vec3 p2 = c + u * h + v * h, p3 = c - u * h + v * h;
            addTriangle(out, p0, p1, p2);
            addTriangle(out, p0, p2, p3);
        }
    }
    return out;
}

std::vector<MeshTriangle> build(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return cube();
        case PrimitiveMesh::Sphere: {
            auto top = hemisphere(0, true);
            auto bottom = hemisphere(0, false);
            // Skips the bottom's first ring, which repeats the equator that ends the top half.
            top.insert(top.end(), bottom.begin() + 1, bottom.end());
            return revolve(top);
        }
        case PrimitiveMesh::Capsule: {
            auto top = hemisphere(0.5f, true);
            auto bottom = hemisphere(-0.5f, false);
            // Keeps both equators, at 0.5 and -0.5: the band between them is the capsule's
            // straight side.
            top.insert(top.end(), bottom.begin(), bottom.end());
            return revolve(top);
        }
        case PrimitiveMesh::Cylinder:
            // The zero-radius rings at each end close the cylinder with flat caps.
            return revolve({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}});
        case PrimitiveMesh::Quad: {
            const Vec3 n{0, 0, -1};
            const Vec3 a{-0.5f, -0.5f, 0}, b{0.5f, -0.5f, 0}, c{0.5f, 0.5f, 0}, d{-0.5f, 0.5f, 0};
            return {{a, b, c, n}, {a, c, d, n}};
        }
    }
    return {};
}

}  // namespace

const std::vector<MeshTriangle>& primitiveTriangles(PrimitiveMesh mesh) {
    // Indexed by the enum's numeric value, so the entries must stay in the enumerators' order.
    static const std::vector<MeshTriangle> tables[] = {
        build(PrimitiveMesh::Cube), build(PrimitiveMesh::Sphere), build(PrimitiveMesh::Capsule),
        build(PrimitiveMesh::Quad), build(PrimitiveMesh::Cylinder)};
    const auto index = static_cast<std::size_t>(mesh);
    static const std::vector<MeshTriangle> none;
    return index < std::size(tables) ? tables[index] : none;
}

bool isClosedPrimitive(PrimitiveMesh mesh) {
    return mesh != PrimitiveMesh::Quad;
}

}  // namespace altar
