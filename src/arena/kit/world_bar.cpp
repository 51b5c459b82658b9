/*
 * Builds a bar from three tinted quads under one root object and changes it later through two
 * pointers kept from the build. Create layers outline, background and fill by sorting order and
 * hangs the fill on a pivot at the left edge. SetSize scales that pivot, SetColor recolours the
 * fill quad, and Show and Hide switch the whole root object.
 */
#include "arena/kit/world_bar.h"

#include <cmath>

#include "arena/assets/game_assets.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world/world.h"

namespace altar {

namespace {

SpriteRenderer& quad(World& world, Transform& parent, const char* name, Vec3 at, Vec2 size,
                     Color color, int order) {
    SceneObject& o = world.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<SpriteRenderer>();
    r.color = color;
    r.sortingOrder = order;
    if (const GameAssets* assets = GameAssets::Instance.get(); assets && assets->s_White) {
        r.sprite = assets->s_White;
        // The sprite's unscaled size in world units. A sprite 2 units wide for a bar 12 wide gets
        // an x scale of 6; a zero size would divide by zero, so the scale is then left alone.
        const Vec2 pixels = assets->s_White->pixelSize / SpriteRenderer::kPixelsPerUnit;
        if (pixels.x > 0 && pixels.y > 0) {
            o.transform().setLocalScale({size.x / pixels.x, size.y / pixels.y, 1});
        }
    }
    return r;
}

}  // namespace

WorldBar& WorldBar::Create(World& world, Transform& parent, const Style& style) {
    SceneObject& root = world.createObject("WorldBar", &parent);
    root.transform().setLocalPosition(style.offset);
    auto& bar = root.addComponent<WorldBar>();
    bar.style_ = style;
    // Half of outlineSize shows on each side: 0.5 leaves a rim of 0.25.
    const Vec2 outline{style.size.x + style.outlineSize, style.size.y + style.outlineSize};
    quad(world, root.transform(), "Outline", {}, outline, Color{0, 0, 0, 1},
         style.sortingOrder - 2);
    quad(world, root.transform(), "Background", {}, style.size, style.background,
         style.sortingOrder - 1);
    // The fill grows from the left edge: a pivot there, scaled along x.
    SceneObject& pivot = world.createObject("BarPivot", &root.transform());
    // For a bar 12 wide the pivot sits at -6 and the fill quad at +6 from it, so a full bar is
    // centred on the root. At fill 0.5 the quad covers -6 to 0.
    pivot.transform().setLocalPosition({-style.size.x / 2, 0, 0});
    bar.barPivot_ = &pivot.transform();
    bar.bar_ = &quad(world, pivot.transform(), "Bar", {style.size.x / 2, 0, 0}, style.size,
                     style.bar, style.sortingOrder);
    return bar;
}

void WorldBar::SetSize(float fill) {
    // NaN fails both range comparisons, so without its own test it would reach the pivot's scale.
    fill_ = std::isnan(fill) ? 0 : (fill < 0 ? 0 : (fill > 1 ? 1 : fill));
    if (barPivot_ != nullptr) {
        barPivot_->setLocalScale({fill_, 1, 1});
    }
}

void WorldBar::SetColor(Color bar) {
    if (bar_ != nullptr) {
        bar_->color = bar;
    }
}

void WorldBar::SetLocalScale(Vec3 scale) {
    transform().setLocalScale(scale);
}

void WorldBar::Show() {
    object().setActive(true);
}

void WorldBar::Hide() {
    object().setActive(false);
}

bool WorldBar::isShown() const {
    return object().activeSelf();
}

}  // namespace altar
