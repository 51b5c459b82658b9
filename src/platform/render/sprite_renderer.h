#pragma once

#include "platform/content/sprite.h"
#include "platform/render/renderable.h"

namespace altar {

// A sprite drawn in the world at its object's position, facing the camera. Its size in world
// units is the sprite's pixel size at 100 pixels per unit, times the object's scale. Sprites
// are drawn over meshes of a lower sorting order and under those of a higher one.
class SpriteRenderer : public Renderable {
  public:
    static constexpr float kPixelsPerUnit = 100;

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    template <class F>
    static void describe(F& f) {
        Renderable::describe(f);
        f.field("sprite", &SpriteRenderer::sprite);
        f.field("color", &SpriteRenderer::color);
        f.field("sortingOrder", &SpriteRenderer::sortingOrder);
        f.field("flipX", &SpriteRenderer::flipX);
        f.field("flipY", &SpriteRenderer::flipY);
    }

    // World size of the drawn sprite, before the object's scale.
    Vec2 worldSize() const {
        return sprite != nullptr ? sprite->pixelSize / kPixelsPerUnit : Vec2{};
    }
};

}  // namespace altar
