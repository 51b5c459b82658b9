#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace altar {

enum class LightType { Directional, Point, Spot };

// A light. The renderer shades meshes by the first enabled directional light (along its
// object's forward axis), tinted by its colour and scaled by its intensity.
class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    template <class F>
    static void describe(F& f) {
        f.field("type", &Light::type);
        f.field("color", &Light::color);
        f.field("intensity", &Light::intensity);
        f.field("range", &Light::range);
        f.field("spotAngle", &Light::spotAngle);
    }
};

}  // namespace altar
