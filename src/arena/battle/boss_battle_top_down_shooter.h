#pragma once

#include <vector>

#include "arena/enemy/krov_enemy.h"
#include "arena/setup/capture_on_trigger_enter2d.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "shop/door_anims.h"

namespace altar {

// The self-contained boss fight: the boss starts aiming when the player walks in; stages
// move on below 70 %, 50 % and 25 % of its health, with decorations "Stage_1".."Stage_3",
// minions from the enemy factory (at most 6 alive) and health pickups; the key shows when
// the boss is dead.
class BossBattle_TopDownShooter : public Component {
  public:
    enum class Stage { _0, _1, _2, _3 };
    static constexpr int kMaxLiveEnemies = 6;

    Handle<KrovEnemy> enemyTurret;
    Handle<SceneObject> keyGameObject;
    Handle<DoorAnims> entryDoorAnims;
    Handle<CaptureOnTriggerEnter2D> startBattleTrigger;
    Stage stage = Stage::_0;
    Handle<SceneObject> stage_1, stage_2, stage_3;
    std::vector<Vec3> spawnPositionList;
    std::vector<Handle<KrovEnemy>> spawnedEnemyList;

    template <class F>
    static void describe(F& f) {
        f.field("enemyTurret", &BossBattle_TopDownShooter::enemyTurret);
        f.field("keyGameObject", &BossBattle_TopDownShooter::keyGameObject);
        f.field("entryDoorAnims", &BossBattle_TopDownShooter::entryDoorAnims);
        f.field("startBattleTrigger", &BossBattle_TopDownShooter::startBattleTrigger);
    }

    void onCreate() override;
    void onStart() override;

    void SpawnEnemy();
    void SpawnHealthPickup();
    int LiveEnemyCount() const;
    bool HasStarted() const { return started_; }

  private:
    void startBattle();
    void startNextStage();
    void onBossDamaged();
    void onBossDead();
    void later(float seconds, void (BossBattle_TopDownShooter::*action)());

    bool started_ = false;
    bool warnedNoPositions_ = false;
    std::uint64_t triggerSubscription_ = 0;
};

}  // namespace altar
