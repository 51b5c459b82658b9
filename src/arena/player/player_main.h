#pragma once

#include "platform/core/component.h"

namespace altar {

class KrovPlayer;
class PlayerDodgeRoll;
class PlayerMovementHandler;
class PlayerSwapAimNormal;
class Rigidbody2D;

// The hub of the arena player: its parts, found on its object (the skeleton switch also
// below it) at creation.
class PlayerMain : public Component {
  public:
    KrovPlayer* player = nullptr;
    PlayerSwapAimNormal* playerSwapAimNormal = nullptr;
    PlayerMovementHandler* playerMovementHandler = nullptr;
    PlayerDodgeRoll* playerDodgeRoll = nullptr;
    Rigidbody2D* playerRigidbody2D = nullptr;

    void onCreate() override;
};

}  // namespace altar
