/*
 * Runs the shopper's purse and its composed sprite sheet. For money, GetGoldAmount derives the
 * spendable coins from the stored balance and unsaved_, TrySpendGoldAmount adds each payment to
 * unsaved_, and OnSaveSpentCoins later settles that sum with the store. For looks, each Equip
 * method sets a field and calls SetEquipment, which rebuilds the whole sheet through copyBlock and
 * source and hands it to the material. The material holds only a plain pointer to the sheet, so
 * onDestroy has to take it back.
 */
#include "shop/shop_player.h"

#include <string>

#include "platform/content/asset_library.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/math/saturating.h"
#include "platform/world/world.h"
#include "services/currency/currency_manager.h"

namespace altar {

Handle<ShopPlayer> ShopPlayer::Instance;

namespace {
// Block sizes in pixels. Helmet and chest parts are 384 by 128, the sword is a 128 by 128 square.
constexpr int kPartWidth = 384;
constexpr int kPartHeight = 128;
constexpr int kSwordSide = 128;
}  // namespace

void ShopPlayer::onCreate() {
    Instance = this;
    healthPotionAmount = 1;
}

void ShopPlayer::onStart() {
    GetGoldAmount();
}

void ShopPlayer::onUpdate() {
    const Input* input = world().service<Input>();
    if (input != nullptr && input->keyWentDown(Key::E)) {
        TryConsumeHealthPotion();
    }
}

// The base texture is put back only if the material still shows this shopper's sheet, so a sheet
// set later by another shopper stays in place.
void ShopPlayer::onDestroy() {
    // The material is an asset and outlives this shopper: it must not keep our sheet.
    if (material != nullptr && sheet_ != nullptr && material->mainTexture == sheet_.get()) {
        material->mainTexture = baseSpritesheetTexture;
    }
}

std::int32_t ShopPlayer::GetGoldAmount() {
    const IGCurrency coin = CurrencyManager::GetCurrencyDetails(world(), kCoinCurrency);
    if (coin) {
        // With 100 coins stored and 30 spent but not written back, this gives 70. The store still
        // counts those 30, so leaving out unsaved_ would let them be spent again.
        goldAmount = saturatingSub(coin.quantity, unsaved_);
        log().info("current money: " + std::to_string(coin.quantity));
    }
    return goldAmount;
}

// Returns true only when the price has been taken. A negative price is refused first, since
// subtracting it would add coins.
bool ShopPlayer::TrySpendGoldAmount(std::int32_t spendGoldAmount) {
    if (spendGoldAmount < 0) {
        log().error("ShopPlayer: a price of " + std::to_string(spendGoldAmount) +
                    " cannot be paid; nothing is bought");
        return false;
    }
    // This call also refreshes goldAmount, so the subtraction below starts from the current
    // balance.
    if (GetGoldAmount() < spendGoldAmount) {
        return false;
    }
    goldAmount = saturatingSub(goldAmount, spendGoldAmount);
    OnGoldAmountChanged.raise(this);
    totalCoinSpent = saturatingAdd(totalCoinSpent, spendGoldAmount);
    // Keeps the payment in force: the next GetGoldAmount reads the unchanged stored balance and
    // subtracts this sum from it.
    unsaved_ = saturatingAdd(unsaved_, spendGoldAmount);
    return true;
}

void ShopPlayer::BoughtItem(const ItemObjectSO* item) {
    log().info("Bought item: " + (item != nullptr ? item->assetName() : std::string("none")));
    InventoryHolder* holder = inventoryHolder.get();
    if (holder == nullptr) {
        log().error("ShopPlayer: no inventory holder; the bought item is not kept");
        return;
    }
    // One unit: a stackable entry rises by one or starts at one; anything else gets one entry.
    holder->InventorySystem().AddItem(item, 1);
}

void ShopPlayer::OnSaveSpentCoins() {
    if (unsaved_ == 0) {
        return;
    }
    // Without a store that knows the coin the spending is kept, to be written back later.
    if (!CurrencyManager::GetCurrencyDetails(world(), kCoinCurrency)) {
        log().error("ShopPlayer: the coin store is not available; " + std::to_string(unsaved_) +
                    " spent coins are written back later");
        return;
    }
    // unsaved_ can't be negative, because negative prices are refused and the sum saturates, so
    // the negation can't overflow.
    CurrencyManager::AddQuantity(world(), kCoinCurrency, -unsaved_);
    // Cleared together with the write-back. If it kept its value, the same coins would be
    // subtracted from the lowered balance once more.
    unsaved_ = 0;
}

void ShopPlayer::AddGoldAmount(std::int32_t addGoldAmount) {
    goldAmount = saturatingAdd(goldAmount, addGoldAmount);
    OnGoldAmountChanged.raise(this);
}

void ShopPlayer::AddHealthPotion() {
    healthPotionAmount = saturatingAdd(healthPotionAmount, 1);
    OnHealthPotionAmountChanged.raise(this);
}

void ShopPlayer::TryConsumeHealthPotion() {
    if (healthPotionAmount > 0) {
        --healthPotionAmount;
        OnHealthPotionAmountChanged.raise(this);
    }
}

void ShopPlayer::EquipWeapon_Sword() {
    sword = 0;
    SetEquipment();
}
void ShopPlayer::EquipWeapon_Sword2() {
    sword = 1;
    SetEquipment();
}
void ShopPlayer::EquipArmorNone() {
    chest = 0;
    SetEquipment();
}
void ShopPlayer::EquipArmor_1() {
    chest = 1;
    SetEquipment();
}
void ShopPlayer::EquipArmor_2() {
    chest = 2;
    SetEquipment();
}
void ShopPlayer::EquipHelmet() {
    helmet = true;
    SetEquipment();
}
void ShopPlayer::EquipHelmetNone() {
    helmet = false;
    SetEquipment();
}

// Finds readable pixels for a sprite: a Texture2D is used directly, and other sprites are read
// from the content folder and kept in sources_. The returned pointer is not owned by the caller.
const Texture2D* ShopPlayer::source(const Sprite* texture, const char* field) {
    if (texture == nullptr) {
        log().error(std::string("ShopPlayer: no ") + field + "; that part of the sheet is skipped");
        return nullptr;
    }
    if (const auto* image = dynamic_cast<const Texture2D*>(texture)) {
        return image;
    }
    auto it = sources_.find(texture);
    if (it == sources_.end()) {
        const AssetLibrary* assets = world().service<AssetLibrary>();
        std::string why = "no content folder";
        std::unique_ptr<Texture2D> read =
            assets != nullptr ? readSpritePixels(*texture, assets->contentDir(), &why) : nullptr;
        if (!read) {
            log().error(std::string("ShopPlayer: ") + field + " \"" + texture->resourcePath() +
                        "\" cannot be read (" + why + "); that part of the sheet is skipped");
        }
        // A failed read is stored too, as a null entry. Later calls find it and return null
        // without trying the file or logging again.
        it = sources_.emplace(texture, std::move(read)).first;
    }
    return it->second.get();
}

// Copies the w by h block at the source's origin to (toX, toY) on the sheet. A missing, unreadable
// or too small source leaves that area as it was, so one bad part doesn't stop the others. sheet_
// must exist before this is called.
void ShopPlayer::copyBlock(const Sprite* texture, const char* field, int w, int h, int toX,
                           int toY) {
    const Texture2D* from = source(texture, field);
    if (from == nullptr) {
        return;
    }
    auto block = from->GetPixels(0, 0, w, h);
    if (!block) {
        log().error(std::string("ShopPlayer: ") + field + " \"" + texture->resourcePath() +
                    "\" is " + std::to_string(from->width()) + " x " +
                    std::to_string(from->height()) + ", smaller than its " + std::to_string(w) +
                    " x " + std::to_string(h) + " block; that part of the sheet is skipped");
        return;
    }
    sheet_->SetPixels(toX, toY, w, h, *block);
}

void ShopPlayer::SetEquipment() {
    // The sheet is made afresh each time; one image is kept and cleared so the renderer, which
    // knows images by address, never confuses an old sheet with a new one.
    if (!sheet_) {
        sheet_ = std::make_unique<Texture2D>(kSheetSize, kSheetSize, true);
        sheet_->setResourcePath("ShopPlayer/sheet");
    } else {
        sheet_->SetPixels(0, 0, kSheetSize, kSheetSize,
                          std::vector<std::uint8_t>(sheet_->pixels().size(), 0));
    }
    // The base covers all 512 by 512 pixels and so has to come first; copied later, it would
    // overwrite the parts.
    copyBlock(baseSpritesheetTexture, "baseSpritesheetTexture", kSheetSize, kSheetSize, 0, 0);
    if (helmet) {
        // Rows 384 to 511, which end exactly at the edge of the sheet. The chest takes the 128
        // rows from 256 and the sword those from 128, so the parts don't overlap.
        copyBlock(helmetTexture, "helmetTexture", kPartWidth, kPartHeight, 0, 384);
    }
    if (chest == 1) {
        copyBlock(chest2Texture, "chest2Texture", kPartWidth, kPartHeight, 0, 256);
    } else if (chest == 2) {
        copyBlock(chest3Texture, "chest3Texture", kPartWidth, kPartHeight, 0, 256);
    } else {
        // Any value other than 1 or 2 ends up here, so a chest part is always attempted.
        copyBlock(chest1Texture, "chest1Texture", kPartWidth, kPartHeight, 0, 256);
    }
    // For values other than 0 and 1 no sword is copied and the base shows there.
    if (sword == 0) {
        copyBlock(swordTexture, "swordTexture", kSwordSide, kSwordSide, 0, 128);
    } else if (sword == 1) {
        copyBlock(swordDarkTexture, "swordDarkTexture", kSwordSide, kSwordSide, 0, 128);
    }
    sheet_->Apply();
    if (material != nullptr) {
        // sheet_ keeps ownership. Since the same image is reused, this pointer stays valid across
        // later equips.
        material->mainTexture = sheet_.get();
    } else {
        log().error("ShopPlayer: no material; the composed sheet is not shown");
    }
}

}  // namespace altar
