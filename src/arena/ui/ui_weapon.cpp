/*
 * Shows one weapon's sprite and ammo count. SetWeapon drops the old subscription, remembers the
 * new weapon with the current player as its holder, subscribes and draws once; later ammo changes
 * redraw through refresh.
 */
#include "arena/ui/ui_weapon.h"

#include <string>

#include "arena/player/krov_player.h"
#include "arena/player/weapon.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {

void UI_Weapon::onCreate() {
    if (SceneObject* o = object().find("weaponImage")) {
        weaponImage_ = o->getComponent<Image>();
    }
    if (SceneObject* o = object().find("ammoText")) {
        ammoText_ = o->getComponent<Text>();
    }
}

void UI_Weapon::unsubscribe() {
    // weapon_ is a raw pointer, so the holder's handle decides whether it may still be touched.
    // Once the player is gone, only the fields are reset.
    if (weapon_ != nullptr && holder_) {
        weapon_->OnAmmoChanged.remove(subscription_);
    }
    weapon_ = nullptr;
    holder_.reset();
}

void UI_Weapon::SetWeapon(Weapon* weapon) {
    // Coming first, this keeps a second call with the same weapon from leaving two listeners.
    unsubscribe();
    if (weapon == nullptr) {
        return;
    }
    weapon_ = weapon;
    holder_ = KrovPlayer::Instance;
    subscription_ =
        weapon->OnAmmoChanged.add(*this, [this](Weapon*, const EmptyEventArgs&) { refresh(); });
    refresh();
}

void UI_Weapon::refresh() {
    if (weapon_ == nullptr) {
        return;
    }
    if (Image* image = weaponImage_.get()) {
        image->sprite = weapon_->GetSprite();
    }
    if (Text* text = ammoText_.get()) {
        text->text =
            std::to_string(weapon_->GetAmmo()) + "/" + std::to_string(weapon_->GetAmmoMax());
        text->color = weapon_->GetAmmo() == 0 ? Color{1, 0, 0, 1} : Color::white();
    }
}

}  // namespace altar
