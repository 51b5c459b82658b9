#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

class PlayerMain;

// Walks the player with W/A/S/D or the arrows at 50 units a second (S or Down beats W or Up,
// D or Right beats A or Left).
class PlayerMovementHandler : public Component {
  public:
    static constexpr float SPEED = 50;

    PlayerMain* playerMain = nullptr;
    Vec3 moveDir;
    Vec3 lastMoveDir;

    void Enable() { setEnabled(true); }
    // Also stops the body.
    void Disable();
    Vec3 GetLastMoveDir() const { return lastMoveDir; }

    void onCreate() override;
    void onUpdate() override;
    void onPhysicsStep() override;
};

}  // namespace altar
