#pragma once

#include "platform/content/sprite.h"
#include "platform/render/renderable.h"

namespace altar {

// A sprite drawn in the world at its object's position, facing the camera. Its size in world
// units is the sprite's pixel size at 100 pixels per unit, times the object's scale. Sprites
// are drawn over meshes of a lower sorting order and under those of a higher one.
//
// Without a sprite of its own it draws its material's main texture. A frame (pixels from the
// picture's bottom-left corner) shows that part of the picture only, at the frame's size: one
// cell of a sprite sheet.
class SpriteRenderer : public Renderable {
  public:
    static constexpr float kPixelsPerUnit = 100;

    const Sprite* sprite = nullptr;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 frameOffset;  // from the picture's bottom-left corner, in pixels
    Vec2 frameSize;    // zero: the whole picture

    template <class F>
    static void describe(F& f) {
        Renderable::describe(f);
        f.field("sprite", &SpriteRenderer::sprite);
        f.field("color", &SpriteRenderer::color);
        f.field("sortingOrder", &SpriteRenderer::sortingOrder);
        f.field("flipX", &SpriteRenderer::flipX);
        f.field("flipY", &SpriteRenderer::flipY);
        f.field("frameOffset", &SpriteRenderer::frameOffset);
        f.field("frameSize", &SpriteRenderer::frameSize);
    }

    // World size of the drawn sprite, before the object's scale.
    Vec2 worldSize() const {
        const Sprite* drawn = drawnSprite();
        if (drawn == nullptr) {
            return {};
        }
        return (hasFrame() ? frameSize : drawn->pixelSize) / kPixelsPerUnit;
    }
    bool hasFrame() const { return frameSize.x > 0 && frameSize.y > 0; }
    // Its own sprite, or else its material's main texture.
    const Sprite* drawnSprite() const {
        if (sprite != nullptr) {
            return sprite;
        }
        const Material* m = drawnMaterial();
        return m != nullptr ? m->mainTexture : nullptr;
    }
};

}  // namespace altar
