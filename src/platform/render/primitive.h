#pragma once

#include <string>

#include "platform/render/primitive_mesh.h"

namespace altar {

class SceneObject;
class Transform;
class World;

// A new object showing a built-in shape (a mesh renderer with no material), named after the
// shape unless a name is given. Colliders are the physics layer's to add.
SceneObject& createPrimitive(World& world, PrimitiveMesh mesh, std::string name = {},
                             Transform* parent = nullptr);

}  // namespace altar
