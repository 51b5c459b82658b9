/*
 * Links the events of a boss battle to the arena's door and key. Both subscriptions are made once
 * in onStart, and the handlers resolve their handles when the event arrives, so either object may
 * be unset or already gone.
 */
#include "arena/battle/boss_battle_interaction.h"

#include "platform/core/scene_object.h"
#include "platform/log/log.h"

namespace altar {

void BossBattleInteraction::onStart() {
    BossBattle* battle = bossBattle.get();
    if (battle == nullptr) {
        log().error("BossBattleInteraction '" + object().path() + "': no bossBattle");
        return;
    }
    battle->OnBossBattleStarted.add(*this, [this](BossBattle*, const EmptyEventArgs&) {
        if (DoorAnims* door = entryDoor.get()) {
            door->CloseDoor();
            door->SetColor(DoorAnims::ColorName::Red);
        }
    });
    battle->OnBossBattleOver.add(*this, [this](BossBattle*, const EmptyEventArgs&) {
        if (SceneObject* key = keyGameObject.get()) {
            key->setActive(true);
        }
    });
    // Reached only with a battle present; after the early return above, the key stays as the scene
    // placed it.
    if (SceneObject* key = keyGameObject.get()) {
        key->setActive(false);
    }
}

}  // namespace altar
