#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"

namespace altar {

class Renderable;

// Flashes a renderer in a colour that fades out: the tint's alpha drops by `fadeSpeed` per
// second of game time and is written into the colour "_Tint" of the renderer's own material.
class MaterialTintColor : public Component {
  public:
    float fadeSpeed = 6;

    void SetRenderer(Renderable* renderer);
    void SetTintColor(Color color);
    Color tint() const { return tint_; }

    void onUpdate() override;

  private:
    Handle<Renderable> renderer_;
    void apply();
    Color tint_{0, 0, 0, 0};
};

}  // namespace altar
