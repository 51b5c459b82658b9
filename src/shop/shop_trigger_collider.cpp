/*
 * Opens the shop panel for an entering object that has an IShopCustomer component and hides it
 * when such an object leaves; other objects, or an unset uiShop, have no effect.
 */
#include "shop/shop_trigger_collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace altar {

void ShopTriggerCollider::onTriggerEnter(Collider& other) {
    auto* customer = other.object().getComponent<IShopCustomer>();
    UI_Shop* shop = uiShop.get();
    if (customer != nullptr && shop != nullptr) {
        shop->Show(customer);
    }
}

void ShopTriggerCollider::onTriggerExit(Collider& other) {
    auto* customer = other.object().getComponent<IShopCustomer>();
    UI_Shop* shop = uiShop.get();
    if (customer != nullptr && shop != nullptr) {
        shop->Hide();
    }
}

}  // namespace altar
