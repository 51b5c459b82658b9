#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "inventory/inventory_holder.h"
#include "platform/content/sprite.h"
#include "platform/content/texture2d.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/render/material.h"
#include "shop/enemy.h"
#include "shop/i_shop_customer.h"

namespace altar {

// The shopper: pays with the stored coin balance, keeps what it spends until the spending is
// written back, holds health potions, and dresses its sprite sheet with the chosen helmet,
// chest armour and sword.
//
// The coins the shop shows are the stored balance minus what was spent since the last write
// back, so a coin is neither spent twice nor taken twice from the store.
class ShopPlayer : public Component, public IShopCustomer, public Enemy::IEnemyTargetable {
  public:
    static constexpr const char* kCoinCurrency = "igc_coin";
    static constexpr int kSheetSize = 512;

    static Handle<ShopPlayer> Instance;  // the last one created

    Event<EmptyEventArgs, ShopPlayer> OnGoldAmountChanged;
    Event<EmptyEventArgs, ShopPlayer> OnHealthPotionAmountChanged;
    std::int32_t goldAmount = 0;
    std::int32_t totalCoinSpent = 0;  // since the scene started; never reset
    std::int32_t healthPotionAmount = 1;
    const Sprite* baseSpritesheetTexture = nullptr;
    const Sprite* swordTexture = nullptr;
    const Sprite* swordDarkTexture = nullptr;
    const Sprite* helmetTexture = nullptr;
    const Sprite* chest1Texture = nullptr;
    const Sprite* chest2Texture = nullptr;
    const Sprite* chest3Texture = nullptr;
    const Material* material = nullptr;
    bool helmet = false;
    std::int32_t chest = 0;
    std::int32_t sword = 0;
    Handle<InventoryHolder> inventoryHolder;

    template <class F>
    static void describe(F& f) {
        f.field("goldAmount", &ShopPlayer::goldAmount);
        f.field("totalCoinSpent", &ShopPlayer::totalCoinSpent);
        f.field("healthPotionAmount", &ShopPlayer::healthPotionAmount);
        f.field("baseSpritesheetTexture", &ShopPlayer::baseSpritesheetTexture);
        f.field("swordTexture", &ShopPlayer::swordTexture);
        f.field("swordDarkTexture", &ShopPlayer::swordDarkTexture);
        f.field("helmetTexture", &ShopPlayer::helmetTexture);
        f.field("chest1Texture", &ShopPlayer::chest1Texture);
        f.field("chest2Texture", &ShopPlayer::chest2Texture);
        f.field("chest3Texture", &ShopPlayer::chest3Texture);
        f.field("material", &ShopPlayer::material);
        f.field("helmet", &ShopPlayer::helmet);
        f.field("chest", &ShopPlayer::chest);
        f.field("sword", &ShopPlayer::sword);
        f.field("inventoryHolder", &ShopPlayer::inventoryHolder);
        f.action("OnSaveSpentCoins", &ShopPlayer::OnSaveSpentCoins);
        f.action("AddHealthPotion", &ShopPlayer::AddHealthPotion);
        f.action("TryConsumeHealthPotion", &ShopPlayer::TryConsumeHealthPotion);
        f.action("EquipWeapon_Punch", &ShopPlayer::EquipWeapon_Punch);
        f.action("EquipWeapon_Sword", &ShopPlayer::EquipWeapon_Sword);
        f.action("EquipWeapon_Sword2", &ShopPlayer::EquipWeapon_Sword2);
        f.action("EquipArmorNone", &ShopPlayer::EquipArmorNone);
        f.action("EquipArmor_1", &ShopPlayer::EquipArmor_1);
        f.action("EquipArmor_2", &ShopPlayer::EquipArmor_2);
        f.action("EquipHelmet", &ShopPlayer::EquipHelmet);
        f.action("EquipHelmetNone", &ShopPlayer::EquipHelmetNone);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    // The stored balance less the spending not yet written back (when the currency manager
    // knows the coin); otherwise the shop's own count.
    std::int32_t GetGoldAmount();
    bool TrySpendGoldAmount(std::int32_t spendGoldAmount) override;
    // Adds one unit of the item to the holder's inventory.
    void BoughtItem(const ItemObjectSO* item) override;
    // Takes what was spent since the last write-back off the stored coin balance.
    void OnSaveSpentCoins();
    void AddGoldAmount(std::int32_t addGoldAmount);
    void AddHealthPotion();
    void TryConsumeHealthPotion();
    std::int32_t GetHealthPotionAmount() const { return healthPotionAmount; }

    void EquipWeapon_Punch() {}
    void EquipWeapon_Sword();
    void EquipWeapon_Sword2();
    void EquipArmorNone();
    void EquipArmor_1();
    void EquipArmor_2();
    void EquipHelmet();
    void EquipHelmetNone();

    Vec3 GetPosition() override { return transform().position(); }
    void Damage(Enemy*) override {}
    void ConsumeManaPotion() {}

    // The composed sheet, none before the first equip.
    const Texture2D* sheet() const { return sheet_.get(); }
    std::int32_t unsavedSpending() const { return unsaved_; }

  private:
    void SetEquipment();
    // The pixels of a part of the sheet, read once; none (reported once) when unreadable.
    const Texture2D* source(const Sprite* texture, const char* field);
    void copyBlock(const Sprite* texture, const char* field, int w, int h, int toX, int toY);

    std::int32_t unsaved_ = 0;  // spent since the last write-back
    std::unique_ptr<Texture2D> sheet_;
    std::map<const Sprite*, std::unique_ptr<Texture2D>> sources_;
};

}  // namespace altar
