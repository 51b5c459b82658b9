/*
 * Creates a scene object with a mesh renderer for the requested shape, falling back to a name
 * chosen by the shape.
 */
#include "platform/render/primitive.h"

#include "platform/render/mesh_renderer.h"
#include "platform/world/world.h"

namespace altar {

namespace {
const char* meshName(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Cube:
            return "Cube";
        case PrimitiveMesh::Sphere:
            return "Sphere";
        case PrimitiveMesh::Capsule:
            return "Capsule";
        case PrimitiveMesh::Quad:
            return "Quad";
        case PrimitiveMesh::Cylinder:
            return "Cylinder";
    }
    // Reached when the value matches no case above, such as an integer cast to the enum.
    return "Primitive";
}
}  // namespace

SceneObject& createPrimitive(World& world, PrimitiveMesh mesh, std::string name,
                             Transform* parent) {
    // Moves from the given name only when it is not empty.
    SceneObject& o = world.createObject(name.empty() ? meshName(mesh) : std::move(name), parent);
    o.addComponent<MeshRenderer>().mesh = mesh;
    return o;
}

}  // namespace altar
