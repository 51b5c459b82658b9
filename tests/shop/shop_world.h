/*
 * Sets up the world the shop tests share: it registers the platform, arena asset and shop types,
 * adds 2D physics and a canvas, and offers helpers that create UI objects, placed objects and 2D
 * boxes. Test fixtures derive from it or hold one as a member.
 */
#pragma once

#include <string>

#include "arena/assets/arena_assets_types.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/platform_types.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shop/enemy.h"
#include "shop/shop_types.h"
#include "support/game_world.h"

namespace altar::testing {

// A game world with 2D physics, a canvas and the shop's types, with helpers that lay the
// shop's objects out in code.
struct ShopWorld {
    // Has to stay the first member, because the two below are initialised from it in declaration
    // order.
    GameWorld g;
    PhysicsWorld2D& physics2d = g.world.addService<PhysicsWorld2D>(g.world);
    SceneObject& canvas = g.world.createObject("Canvas");

    ShopWorld() {
        registerPlatformTypes(g.types);
        registerArenaAssetTypes(g.types);
        registerShopTypes(g.types);
        canvas.addComponent<Canvas>().referenceResolution = {800, 600};
        canvas.addComponent<RectTransform>();
        // Enemy keeps static data that outlives a world, so it is cleared here and again in the
        // destructor to stop one test from affecting the next.
        Enemy::ResetStaticData();
    }
    ~ShopWorld() { Enemy::ResetStaticData(); }

    SceneObject& ui(const std::string& name, SceneObject& parent, Vec2 size = {50, 50}) {
        SceneObject& o = g.world.createObject(name, &parent.transform());
        o.addComponent<RectTransform>().sizeDelta = size;
        return o;
    }
    SceneObject& at(const std::string& name, Vec3 position, Transform* parent = nullptr) {
        SceneObject& o = g.world.createObject(name, parent);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider2D& box2d(SceneObject& o, Vec2 size, bool trigger) {
        auto& c = o.addComponent<BoxCollider2D>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
};

}  // namespace altar::testing
