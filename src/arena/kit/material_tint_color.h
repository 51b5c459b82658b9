#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace altar {

class Material;

// Flashes a material in a colour that fades out: the tint's alpha drops by `fadeSpeed` per
// second of game time and is written into the material's colour "_Tint".
class MaterialTintColor : public Component {
  public:
    float fadeSpeed = 6;

    void SetMaterial(const Material* material) { material_ = material; }
    void SetTintColor(Color color);
    Color tint() const { return tint_; }

    void onUpdate() override;

  private:
    const Material* material_ = nullptr;
    Color tint_{0, 0, 0, 0};
};

}  // namespace altar
