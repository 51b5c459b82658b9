#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class Character_Base;
class EnemyMain;
class IEnemyTargetable;
class SceneObject;

// The archer: walks up to its target and, within 80 units with a clear line to the player,
// stops and throws a throwing star from its hand.
class EnemyArcherLogic : public Component {
  public:
    static constexpr float kThrowRange = 80;
    enum class State { Normal, Attacking, Busy };

    EnemyMain* enemyMain = nullptr;
    Handle<Character_Base> characterBase;
    State state = State::Normal;
    Handle<IEnemyTargetable> enemyTarget;
    Handle<SceneObject> aimTransform;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

}  // namespace altar
