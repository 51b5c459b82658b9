#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class Image;
class KrovPlayer;
class Text;
class Weapon;

// The held weapon's icon ("weaponImage") and ammo ("ammoText": ammo/magazine, red when
// empty). It listens only to the weapon it shows.
class UI_Weapon : public Component {
  public:
    void onCreate() override;
    void onDestroy() override { unsubscribe(); }
    void SetWeapon(Weapon* weapon);
    void refresh();

  private:
    void unsubscribe();

    Handle<Image> weaponImage_;
    Handle<Text> ammoText_;
    Weapon* weapon_ = nullptr;
    Handle<KrovPlayer> holder_;  // the weapon's owner: the weapon is gone when it is
    std::uint64_t subscription_ = 0;
};

}  // namespace altar
