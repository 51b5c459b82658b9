#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class CharacterAim_Base;
class Weapon;

// The shooting input: aims the skeleton past the pointer, fires the held weapon with the
// left mouse button (held for the rifle, a fresh press for the others) at its fire rate,
// reloads on an empty magazine or R.
class PlayerAim : public Component {
  public:
    enum class State { Normal, Reloading };

    Handle<CharacterAim_Base> playerBase;
    double nextShootTime = 0;
    State state = State::Normal;
    Weapon* weapon = nullptr;  // owned by the player above this object

    void SetWeapon(Weapon* w) { weapon = w; }
    void onCreate() override;
    void onEnable() override { state = State::Normal; }
    void onUpdate() override;

  private:
    void tryReload();
};

}  // namespace altar
