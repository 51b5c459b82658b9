/*
 * Holds the settings, running state and events of a staged boss fight. The links to the trigger,
 * turret, shields and templates are listed in describe, while the spawn list and positions are
 * filled at run time. Other code can follow the fight through the start and over events.
 */
#pragma once

#include <vector>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/math/vec.h"

namespace altar {

class ColliderTrigger;
class EnemySpawn;
class EnemyTurretLogic;
class SceneObject;

// A fight against a stationary turret boss while minions keep spawning around it: it starts
// when the player walks into its trigger, escalates at 70 % and 30 % of the boss's health and
// ends when the boss dies (the remaining minions are killed).
class BossBattle : public Component {
  public:
    // Listed in the order the fight passes through them; StartNextStage moves forward only.
    enum class Stage { WaitingToStart, Stage_1, Stage_2, Stage_3 };
    // Limits the minions alive at the same time, not the total over the fight.
    static constexpr int kMaxLiveMinions = 7;

    Event<EmptyEventArgs, BossBattle> OnBossBattleStarted;
    Event<EmptyEventArgs, BossBattle> OnBossBattleOver;
    Handle<ColliderTrigger> colliderTrigger;
    // Any of these templates may be null; the spawn that needs it then does nothing.
    const Template* pfHealthPickup = nullptr;
    const Template* pfEnemyShooterSpawn = nullptr;
    const Template* pfEnemyArcherSpawn = nullptr;
    const Template* pfEnemyChargerSpawn = nullptr;
    Handle<EnemyTurretLogic> enemyTurret;
    Handle<SceneObject> shield_1;
    Handle<SceneObject> shield_2;
    // Grows with each successful spawn and is not pruned during the fight, so entries may refer to
    // minions that are dead or gone.
    std::vector<Handle<EnemySpawn>> enemySpawnList;
    std::vector<Vec3> spawnPositionList;
    Stage stage = Stage::WaitingToStart;

    template <class F>
    static void describe(F& f) {
        // The keys are plain strings, so renaming a member does not rename its key.
        f.field("colliderTrigger", &BossBattle::colliderTrigger);
        f.field("pfHealthPickup", &BossBattle::pfHealthPickup);
        f.field("pfEnemyShooterSpawn", &BossBattle::pfEnemyShooterSpawn);
        f.field("pfEnemyArcherSpawn", &BossBattle::pfEnemyArcherSpawn);
        f.field("pfEnemyChargerSpawn", &BossBattle::pfEnemyChargerSpawn);
        f.field("enemyTurret", &BossBattle::enemyTurret);
        f.field("shield_1", &BossBattle::shield_1);
        f.field("shield_2", &BossBattle::shield_2);
        f.field("stage", &BossBattle::stage);
    }

    void onCreate() override;
    void onStart() override;

    void StartBattle();
    void StartNextStage();
    void SpawnEnemy();
    void SpawnHealthPickup();
    void DestroyAllEnemies();
    // Counted afresh from the list on each call, so no separate counter has to be kept in step
    // with deaths.
    int LiveMinionCount() const;

  private:
    void later(float seconds, void (BossBattle::*action)());
    Vec3 randomSpawnPosition();
    void onBossDamaged();
    void onBossDead();

    // Set in onStart and used once, when the battle starts and stops listening to the trigger.
    std::uint64_t triggerSubscription_ = 0;
    bool warnedNoPositions_ = false;
};

const char* stageName(BossBattle::Stage stage);

}  // namespace altar
