/*
 * Chooses the material an object is drawn with: its own clone while that still stems from the
 * current sharedMaterial, otherwise the shared one.
 */
#include "platform/render/renderable.h"

namespace altar {

Material& Renderable::material() {
    if (!hasMaterialInstance()) {
        // Replaces a clone of an earlier shared material, so references to that clone end here.
        instance_ =
            sharedMaterial != nullptr ? sharedMaterial->clone() : std::make_unique<Material>();
        instanceSource_ = sharedMaterial;
    }
    return *instance_;
}

const Material* Renderable::drawnMaterial() const {
    return hasMaterialInstance() ? instance_.get() : sharedMaterial;
}

Color Renderable::materialColor() const {
    const Material* m = drawnMaterial();
    return m != nullptr ? m->color : Color::white();
}

}  // namespace altar
