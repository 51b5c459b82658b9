#pragma once

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

class SpriteRenderer;
class Transform;
class World;

// A bar drawn in the world above its parent: a background with a black outline and a
// coloured fill growing from the left. Health bars of the arena are made of it.
class WorldBar : public Component {
  public:
    struct Style {
        Vec3 offset;
        Vec2 size{10, 1.3f};
        Color background{0.5f, 0.5f, 0.5f, 1};
        Color bar{1, 0, 0, 1};
        int sortingOrder = 10000;
        float outlineSize = 0.5f;
    };

    // A new bar object "WorldBar" under `parent`, filled.
    static WorldBar& Create(World& world, Transform& parent, const Style& style);

    const Style& style() const { return style_; }
    float fill() const { return fill_; }
    // Clamped to 0..1; a value that is not a number empties the bar.
    void SetSize(float fill);
    void SetColor(Color bar);
    void SetLocalScale(Vec3 scale);
    void Show();
    void Hide();
    bool isShown() const;

  private:
    Style style_;
    float fill_ = 1;
    SpriteRenderer* bar_ = nullptr;
    Transform* barPivot_ = nullptr;
};

}  // namespace altar
