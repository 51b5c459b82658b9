/*
 * Runs a room's battle from a single start to any number of ends. The player trigger leads to
 * startBattle, which makes the state Active; from then on onUpdate counts the waves down and
 * spawnWave brings in their enemies, whose deaths come back through onEnemyDead. The list
 * enemySpawnList ties the two halves together: it gathers the enemies of all waves spawned so far
 * and is what decides whether the room is cleared.
 */
#include "arena/setup/battle_system_done.h"

#include "platform/world/world.h"

namespace altar {

void BattleSystem_Done::onCreate() {
    state = State::WaitingToSpawn;
    enemySpawnList.clear();
}

void BattleSystem_Done::onStart() {
    if (CaptureOnTriggerEnter2D* trigger = startBattleTrigger.get()) {
        triggerSubscription_ = trigger->OnPlayerTriggerEnter2D.add(
            *this, [this](CaptureOnTriggerEnter2D*, const OnPlayerTriggerEnter2DEventArgs&) {
                startBattle();
            });
    } else {
        log().error("BattleSystem_Done '" + object().path() + "': no startBattleTrigger");
    }
}

void BattleSystem_Done::startBattle() {
    // The state leaves WaitingToSpawn just below, so a repeated trigger cannot start the battle
    // twice.
    if (state != State::WaitingToSpawn) {
        return;
    }
    if (CaptureOnTriggerEnter2D* trigger = startBattleTrigger.get()) {
        trigger->OnPlayerTriggerEnter2D.remove(triggerSubscription_);
    }
    state = State::Active;
    if (DoorAnims* door = doorAnims.get()) {
        door->SetColor(DoorAnims::ColorName::Red);
        door->CloseDoor();
    }
    OnBattleStarted.raise(this);
}

void BattleSystem_Done::onUpdate() {
    if (state != State::Active) {
        return;
    }
    for (Wave& wave : waveArray) {
        if (wave.alreadySpawned) {
            continue;
        }
        // All waiting waves count down side by side, so their times run from the start of the
        // battle, not from the wave before: times 2 and 5 spawn 3 s apart. The countdown uses up
        // the wave's own `time` field.
        wave.time -= time().deltaTime;
        if (wave.time <= 0) {
            wave.alreadySpawned = true;
            spawnWave(wave);
        }
    }
}

void BattleSystem_Done::spawnWave(Wave& wave) {
    std::vector<EnemySpawn*> spawns;
    if (SceneObject* container = wave.enemySpawnContainer.get()) {
        for (const auto& child : container->children()) {
            if (auto* s = child->getComponent<EnemySpawn>()) {
                spawns.push_back(s);
            }
        }
    }
    for (const Handle<EnemySpawn>& h : wave.enemySpawnArray) {
        if (EnemySpawn* s = h.get()) {
            spawns.push_back(s);
        }
    }
    for (EnemySpawn* s : spawns) {
        s->Spawn();
        s->OnDead.add(*this, [this](EnemySpawn*, const EmptyEventArgs&) { onEnemyDead(); });
        enemySpawnList.emplace_back(s);
    }
}

void BattleSystem_Done::onEnemyDead() {
    // A spawn that no longer exists counts as dead. Waves still waiting are not looked at: with
    // waves at 0 s and 20 s, clearing the first after 8 s raises OnBattleEnded, and clearing the
    // second raises it again.
    for (const Handle<EnemySpawn>& h : enemySpawnList) {
        if (const EnemySpawn* s = h.get(); s && s->IsAlive()) {
            return;
        }
    }
    if (DoorAnims* door = doorAnims.get()) {
        door->SetColor(DoorAnims::ColorName::Green);
        Handle<DoorAnims> held = door;
        // Owned by the room: a room that is gone opens nothing.
        world().scheduler().after(*this, kDoorOpenDelay, [held] {
            if (DoorAnims* d = held.get()) {
                d->OpenDoor();
            }
        });
    }
    OnBattleEnded.raise(this);
}

}  // namespace altar
