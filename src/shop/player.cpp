/*
 * Keeps the player's equipment fields, gold and potions, and raises an event when one of the
 * methods here changes them. onCreate publishes the instance and builds the inventory slots, and
 * onStart then puts the equipment into its starting state through SetEquipment.
 */
#include "shop/player.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/math/saturating.h"

namespace altar {

Handle<Player> Player::Instance;

void Player::onCreate() {
    Instance = this;
    healthPotionAmount = 1;
    inventory.useItemAction = [this](const Inventory::ItemPtr& item) { UseItem(item); };
    // Cleared first so that the slots run exactly from 0 to kInventorySlots - 1, even if the array
    // already held some.
    inventory.inventorySlotArray.clear();
    for (int i = 0; i < kInventorySlots; ++i) {
        inventory.inventorySlotArray.emplace_back(i);
    }
    inventory.setLog(&log());
}

void Player::onStart() {
    SetEquipment(ItemType::SwordNone);
    SetEquipment(ItemType::ArmorNone);
    SetEquipment(ItemType::SkinNone);
}

// Each kind touches one field and leaves the others alone. The event follows in every case, so
// listeners may be told when nothing has changed.
void Player::SetEquipment(ItemType itemType) {
    switch (itemType) {
        case ItemType::ArmorNone:
            chest = 0;
            break;
        case ItemType::Armor_1:
            chest = 1;
            break;
        case ItemType::Armor_2:
            chest = 2;
            break;
        case ItemType::HelmetNone:
            helmet = false;
            break;
        case ItemType::Helmet:
            helmet = true;
            break;
        case ItemType::SkinNone:
            skin = 0;
            break;
        case ItemType::Skin_1:
            skin = 1;
            break;
        case ItemType::Skin_2:
            skin = 2;
            break;
        case ItemType::Skin_3:
            skin = 3;
            break;
        case ItemType::Skin_4:
            skin = 4;
            break;
        default:
            break;
    }
    OnEquipChanged.raise(this);
}

void Player::SetEquipment(const Inventory::ItemPtr& item) {
    SetEquipment(item ? item->itemType : ItemType::None);
}

// At zero this does nothing and raises no event, so the count can't be taken below zero here.
void Player::TryConsumeHealthPotion() {
    if (healthPotionAmount > 0) {
        --healthPotionAmount;
        OnHealthPotionAmountChanged.raise(this);
    }
}

void Player::AddGoldAmount(std::int32_t addGoldAmount) {
    // A sum too large for 32 bits stays at the limit instead of wrapping to a negative amount.
    goldAmount = saturatingAdd(goldAmount, addGoldAmount);
    OnGoldAmountChanged.raise(this);
}

void Player::UseItem(const Inventory::ItemPtr& inventoryItem) {
    log().info("Use Item: " + (inventoryItem ? inventoryItem->ToString() : std::string("none")));
}

Vec3 Player::GetPosition() {
    return transform().position();
}

void Player::Damage(Enemy*) {}

}  // namespace altar
