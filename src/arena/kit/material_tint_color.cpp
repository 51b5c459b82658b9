/*
 * Writes a tint to the renderer's material when it is set, then again on each update while its
 * alpha fades to 0.
 */
#include "arena/kit/material_tint_color.h"

#include "platform/render/renderable.h"
#include "platform/time/frame_time.h"

namespace altar {

void MaterialTintColor::SetRenderer(Renderable* renderer) {
    renderer_ = renderer;
}

void MaterialTintColor::SetTintColor(Color color) {
    tint_ = color;
    apply();
}

void MaterialTintColor::apply() {
    if (Renderable* r = renderer_.get()) {
        r->material().setColor("_Tint", tint_);
    }
}

void MaterialTintColor::onUpdate() {
    // A tint that has faded out causes no more material writes.
    if (tint_.a <= 0) {
        return;
    }
    tint_.a -= fadeSpeed * time().deltaTime;
    // The clamped value is still applied below, so the last write leaves an alpha of exactly 0.
    if (tint_.a < 0) {
        tint_.a = 0;
    }
    apply();
}

}  // namespace altar
