#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace altar {

// Base of the components the renderer draws with a material: meshes, sprites and lines.
// `sharedMaterial` is the authored, shared one; material() gives this object its own copy on
// first use, and from then on that copy is drawn, until sharedMaterial is pointed elsewhere.
class Renderable : public Component {
  public:
    const Material* sharedMaterial = nullptr;
    bool castShadows = true;
    bool receiveShadows = true;

    template <class F>
    static void describe(F& f) {
        f.field("sharedMaterial", &Renderable::sharedMaterial);
        f.field("castShadows", &Renderable::castShadows);
        f.field("receiveShadows", &Renderable::receiveShadows);
    }

    // This object's own material, copied from the shared one (or a plain white one).
    Material& material();
    bool hasMaterialInstance() const {
        return instance_ != nullptr && instanceSource_ == sharedMaterial;
    }
    // What is drawn: the object's copy while it is current, otherwise the shared material.
    const Material* drawnMaterial() const;
    // The main colour of the drawn material, white without one.
    Color materialColor() const;

  private:
    std::unique_ptr<Material> instance_;
    const Material* instanceSource_ = nullptr;
};

}  // namespace altar
