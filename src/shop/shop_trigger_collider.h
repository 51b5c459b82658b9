#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/physics/collision_listener.h"
#include "shop/ui_shop.h"

namespace altar {

// A shop area: a customer walking in opens the shop panel, walking out closes it.
class ShopTriggerCollider : public Component, public CollisionListener {
  public:
    Handle<UI_Shop> uiShop;

    template <class F>
    static void describe(F& f) {
        f.field("uiShop", &ShopTriggerCollider::uiShop);
    }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace altar
