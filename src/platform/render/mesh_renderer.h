#pragma once

#include "platform/render/primitive_mesh.h"
#include "platform/render/renderable.h"

namespace altar {

// A built-in shape drawn with its material's colour, shaded by the scene's light.
class MeshRenderer : public Renderable {
  public:
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    int sortingOrder = 0;

    template <class F>
    static void describe(F& f) {
        Renderable::describe(f);
        f.field("mesh", &MeshRenderer::mesh);
        f.field("sortingOrder", &MeshRenderer::sortingOrder);
    }
};

}  // namespace altar
