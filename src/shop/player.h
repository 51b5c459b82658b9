/*
 * Declares a targetable component that combines equipment state, an inventory and local gold and
 * potion counts. Equipment can be changed by two routes: SetEquipment maps an item kind to a field
 * and notifies listeners, while the Equip actions write the field silently. Code that shows the
 * equipment therefore hears of a change through OnEquipChanged only when it came through
 * SetEquipment. Instance gives other code access to the player without a search.
 */
#pragma once

#include <cstdint>

#include "inventory/inventory.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "shop/enemy.h"

namespace altar {

// The player record that chasers and the arena's triggers look for: the same equipment
// fields as the shopper, its own ten-slot inventory, and gold and potions kept locally.
class Player : public Component, public Enemy::IEnemyTargetable {
  public:
    static constexpr int kInventorySlots = 10;

    // Filled in by onCreate, so it refers to no player before the first one is created.
    static Handle<Player> Instance;  // the last one created

    Event<EmptyEventArgs, Player> OnGoldAmountChanged;
    Event<EmptyEventArgs, Player> OnHealthPotionAmountChanged;
    Event<EmptyEventArgs, Player> OnEquipChanged;
    Inventory inventory;
    bool helmet = false;
    // 0 stands for no armour, 1 and 2 for the two armours.
    std::int32_t chest = 0;
    std::int32_t sword = 0;
    // 0 is the plain look, 1 to 4 the skins.
    std::int32_t skin = 0;
    std::int32_t goldAmount = 0;
    // onCreate sets this to 1 again, whatever value it held before.
    std::int32_t healthPotionAmount = 1;

    template <class F>
    static void describe(F& f) {
        f.field("helmet", &Player::helmet);
        f.field("chest", &Player::chest);
        f.field("sword", &Player::sword);
        f.field("skin", &Player::skin);
        f.field("goldAmount", &Player::goldAmount);
        f.field("healthPotionAmount", &Player::healthPotionAmount);
        // These actions are bound to the silent Equip methods, so running one changes the field
        // without raising OnEquipChanged.
        f.action("EquipSkinNone", &Player::EquipSkinNone);
        f.action("EquipSkin_1", &Player::EquipSkin_1);
        f.action("EquipSkin_2", &Player::EquipSkin_2);
        f.action("EquipSkin_3", &Player::EquipSkin_3);
        f.action("EquipSkin_4", &Player::EquipSkin_4);
        f.action("EquipWeapon_Punch", &Player::EquipWeapon_Punch);
        f.action("EquipWeapon_Sword", &Player::EquipWeapon_Sword);
        f.action("EquipWeapon_Sword2", &Player::EquipWeapon_Sword2);
        f.action("EquipArmorNone", &Player::EquipArmorNone);
        f.action("EquipArmor_1", &Player::EquipArmor_1);
        f.action("EquipArmor_2", &Player::EquipArmor_2);
        f.action("EquipHelmet", &Player::EquipHelmet);
        f.action("EquipHelmetNone", &Player::EquipHelmetNone);
        f.action("TryConsumeHealthPotion", &Player::TryConsumeHealthPotion);
    }

    void onCreate() override;
    void onStart() override;

    // Sets the field the kind names (other kinds change nothing) and raises OnEquipChanged.
    void SetEquipment(ItemType itemType);
    // An empty pointer is treated as ItemType::None, which changes no field but still raises the
    // event.
    void SetEquipment(const Inventory::ItemPtr& item);

    // These set the fields directly and raise nothing.
    void EquipSkinNone() { skin = 0; }
    void EquipSkin_1() { skin = 1; }
    void EquipSkin_2() { skin = 2; }
    void EquipSkin_3() { skin = 3; }
    void EquipSkin_4() { skin = 4; }
    // Leaves sword as it is.
    void EquipWeapon_Punch() {}
    void EquipWeapon_Sword() { sword = 0; }
    void EquipWeapon_Sword2() { sword = 1; }
    void EquipArmorNone() { chest = 0; }
    void EquipArmor_1() { chest = 1; }
    void EquipArmor_2() { chest = 2; }
    void EquipHelmet() { helmet = true; }
    void EquipHelmetNone() { helmet = false; }

    // Takes one potion if there is one. The caller gets no result and learns of success through
    // OnHealthPotionAmountChanged.
    void TryConsumeHealthPotion();
    std::int32_t GetHealthPotionAmount() const { return healthPotionAmount; }
    void AddGoldAmount(std::int32_t addGoldAmount);
    std::int32_t GetGoldAmount() const { return goldAmount; }
    void UseItem(const Inventory::ItemPtr& inventoryItem);
    // Hands out the player's own inventory by reference, so changes made through it take effect
    // here.
    Inventory& GetInventory() { return inventory; }

    Vec3 GetPosition() override;
    void Damage(Enemy* attacker) override;
};

}  // namespace altar
