#pragma once

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

class PlayerMain;

// Space rolls the player the way it last walked at 250 units a second, slowing by five times
// its speed per second; below 50 the roll ends and walking and aiming come back.
class PlayerDodgeRoll : public Component {
  public:
    static constexpr float ROLL_SPEED = 250;
    static constexpr float kRollEndSpeed = 50;
    enum class State { Normal, Rolling };

    PlayerMain* playerMain = nullptr;
    State state = State::Normal;
    Vec3 rollDir;
    float rollSpeed = 0;

    void onCreate() override;
    void onUpdate() override;
    void onPhysicsStep() override;
};

}  // namespace altar
