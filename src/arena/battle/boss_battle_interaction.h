#pragma once

#include "arena/battle/boss_battle.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "shop/door_anims.h"

namespace altar {

// What a boss fight does to the arena: the entry door closes red when it starts, and the key
// shows when it is over.
class BossBattleInteraction : public Component {
  public:
    Handle<DoorAnims> entryDoor;
    Handle<SceneObject> keyGameObject;
    Handle<BossBattle> bossBattle;

    template <class F>
    static void describe(F& f) {
        f.field("entryDoor", &BossBattleInteraction::entryDoor);
        f.field("keyGameObject", &BossBattleInteraction::keyGameObject);
        f.field("bossBattle", &BossBattleInteraction::bossBattle);
    }

    void onStart() override;
};

}  // namespace altar
