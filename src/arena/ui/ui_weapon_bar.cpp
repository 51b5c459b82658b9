/*
 * Listens for the player's pickups and makes the matching slot opaque in a single step. The player
 * is looked up once, at start, so KrovPlayer::Instance must be set by then.
 */
#include "arena/ui/ui_weapon_bar.h"

#include "arena/player/krov_player.h"
#include "platform//core/scene_object.h"
#include "platform/log/log.h"
#include "platform/ui/graphic.h"

namespace altar {

namespace {
// Accepts null because callers pass the result of find directly.
void showSlot(SceneObject* slot) {
    if (slot == nullptr) {
        return;
    }
    for (Graphic* g : slot->getComponentsInChildren<Graphic>(true)) {
        g->setAlpha(1);
    }
}
}  // namespace

void UI_WeaponBar::onStart() {
    KrovPlayer* player = KrovPlayer::Instance.get();
    if (player == nullptr) {
        log().error("UI_WeaponBar '" + object().path() + "': no KrovPlayer");
        return;
    }
    player->OnPickedUpWeapon.add(*this, [this](KrovPlayer*, const OnPickedUpWeaponEventArgs& a) {
        // Pickups of other weapon types leave the bar unchanged.
        if (a.weaponType == WeaponType::Rifle) {
            showSlot(object().find("rifle"));
        } else if (a.weaponType == WeaponType::Shotgun) {
            showSlot(object().find("shotgun"));
        }
    });
}

}  // namespace altar
