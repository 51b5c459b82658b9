#pragma once

#include <vector>

#include "arena/battle/enemy_spawn.h"
#include "arena/setup/capture_on_trigger_enter2d.h"
#include "arena/setup/wave.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "shop/door_anims.h"

namespace altar {

// A room with timed enemy waves: the player walking in closes its door red and starts the
// clock; each wave spawns at its time; when no spawned enemy is left alive the door turns
// green and opens 1.5 s later. The room stays active: a later wave starts it over.
class BattleSystem_Done : public Component {
  public:
    enum class State { WaitingToSpawn, Active, BattleOver };
    static constexpr float kDoorOpenDelay = 1.5f;

    Event<EmptyEventArgs, BattleSystem_Done> OnBattleStarted;
    Event<EmptyEventArgs, BattleSystem_Done> OnBattleEnded;
    std::vector<Wave> waveArray;
    Handle<CaptureOnTriggerEnter2D> startBattleTrigger;
    Handle<DoorAnims> doorAnims;
    State state = State::WaitingToSpawn;
    std::vector<Handle<EnemySpawn>> enemySpawnList;

    template <class F>
    static void describe(F& f) {
        f.field("waveArray", &BattleSystem_Done::waveArray);
        f.field("startBattleTrigger", &BattleSystem_Done::startBattleTrigger);
        f.field("doorAnims", &BattleSystem_Done::doorAnims);
        f.field("state", &BattleSystem_Done::state);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

  private:
    void startBattle();
    void spawnWave(Wave& wave);
    void onEnemyDead();

    std::uint64_t triggerSubscription_ = 0;
};

}  // namespace altar
