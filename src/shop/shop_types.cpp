/*
 * Ties each shop type to the string name it is registered under in the type registry. Components
 * go through addComponent and the one asset type through addAsset.
 */
#include "shop/shop_types.h"

#include "platform/content/type_registry.h"
#include "shop/chest.h"
#include "shop/door_anims.h"
#include "shop/enemy.h"
#include "shop/key.h"
#include "shop/key_door.h"
#include "shop/key_holder.h"
#include "shop/loot.h"
#include "shop/loot_settings.h"
#include "shop/player.h"
#include "shop/shop_player.h"
#include "shop/shop_trigger_collider.h"
#include "shop/shopper_mover.h"
#include "shop/tooltip.h"
#include "shop/ui_key_holder.h"
#include "shop/ui_shop.h"

namespace altar {

void registerShopTypes(TypeRegistry& types) {
    // Written with its namespace because a plain Key in altar is the keyboard's, as in Key::D; the
    // registered name stays the short one.
    types.addComponent<shop::Key>("Key");
    types.addComponent<KeyDoor>("KeyDoor");
    types.addComponent<KeyHolder>("KeyHolder");
    types.addComponent<UI_KeyHolder>("UI_KeyHolder");
    types.addComponent<DoorAnims>("DoorAnims");
    types.addComponent<Tooltip>("Tooltip");
    types.addComponent<Player>("Player");
    types.addComponent<Enemy>("Enemy");
    types.addComponent<ShopPlayer>("ShopPlayer");
    types.addComponent<UI_Shop>("UI_Shop");
    types.addComponent<ShopTriggerCollider>("ShopTriggerCollider");
    types.addComponent<Loot>("Loot");
    types.addComponent<ShopperMover>("ShopperMover");
    types.addComponent<Chest>("Chest");
    // An asset rather than a component, so it goes through addAsset.
    types.addAsset<SplashSettings>("SplashSettings");
}

}  // namespace altar
