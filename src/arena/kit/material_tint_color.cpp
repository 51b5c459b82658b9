#include "arena/kit/material_tint_color.h"

#include "platform//render/material.h"
#include "platform/time/frame_time.h"

namespace altar {

void MaterialTintColor::SetTintColor(Color color) {
    tint_ = color;
    if (material_ != nullptr) {
        material_->setColor("_Tint", tint_);
    }
}

void MaterialTintColor::onUpdate() {
    if (tint_.a <= 0) {
        return;
    }
    tint_.a -= fadeSpeed * time().deltaTime;
    if (tint_.a < 0) {
        tint_.a = 0;
    }
    if (material_ != nullptr) {
        material_->setColor("_Tint", tint_);
    }
}

}  // namespace altar
