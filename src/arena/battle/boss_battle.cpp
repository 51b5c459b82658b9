/*
 * Runs a staged boss fight: it waits for the player to enter a trigger, then spawns minions and
 * pickups from repeating and one-off timers. onCreate collects the spawn positions, and onStart
 * hooks up the trigger and the boss's health. From there events drive the fight: the trigger calls
 * StartBattle, damage to the boss calls StartNextStage at the thresholds, and its death stops the
 * named timers and kills the living minions. Minion requests from the stages and their timers all
 * go through SpawnEnemy, which enforces the limit on living minions.
 */
#include "arena/battle/boss_battle.h"

#include "arena/attack/enemy_turret_logic.h"
#include "arena/battle/collider_trigger.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/health/health_system.h"
#include "platform/content/copy.h"
#include "platform/world/world.h"

namespace altar {

const char* stageName(BossBattle::Stage stage) {
    switch (stage) {
        case BossBattle::Stage::WaitingToStart:
            return "WaitingToStart";
        case BossBattle::Stage::Stage_1:
            return "Stage_1";
        case BossBattle::Stage::Stage_2:
            return "Stage_2";
        case BossBattle::Stage::Stage_3:
            return "Stage_3";
    }
    return "?";
}

void BossBattle::onCreate() {
    spawnPositionList.clear();
    if (SceneObject* positions = object().find("spawnPositions")) {
        for (const auto& child : positions->children()) {
            // Positions are copied once, so moving a marker later does not move the spawns.
            spawnPositionList.push_back(child->transform().position());
        }
    }
    enemySpawnList.clear();
    stage = Stage::WaitingToStart;
}

void BossBattle::onStart() {
    if (ColliderTrigger* trigger = colliderTrigger.get()) {
        // The id is kept because StartBattle needs it to drop this one subscription.
        triggerSubscription_ = trigger->OnPlayerEnterTrigger.add(
            *this, [this](ColliderTrigger*, const EmptyEventArgs&) { StartBattle(); });
    } else {
        log().error("BossBattle '" + object().path() + "': no colliderTrigger; it never starts");
    }
    if (EnemyTurretLogic* boss = enemyTurret.get()) {
        if (HealthSystem* health = boss->GetHealthSystem()) {
            health->OnDamaged.add(
                *this, [this](HealthSystem*, const EmptyEventArgs&) { onBossDamaged(); });
            health->OnDead.add(*this,
                               [this](HealthSystem*, const EmptyEventArgs&) { onBossDead(); });
        }
    } else {
        log().error("BossBattle '" + object().path() + "': no enemyTurret");
    }
    for (auto* shield : {shield_1.get(), shield_2.get()}) {
        if (shield != nullptr) {
            shield->setActive(false);
        }
    }
}

void BossBattle::StartBattle() {
    // A second call would otherwise push the fight on to its next stage without any damage to the
    // boss.
    if (stage != Stage::WaitingToStart) {
        return;
    }
    if (ColliderTrigger* trigger = colliderTrigger.get()) {
        trigger->OnPlayerEnterTrigger.remove(triggerSubscription_);
    }
    log().info("StartBattle");
    // Runs before the event is raised, so listeners already find the battle in Stage_1.
    StartNextStage();
    OnBossBattleStarted.raise(this);
}

void BossBattle::later(float seconds, void (BossBattle::*action)()) {
    // The pointer to member lets one helper delay any parameterless method of this class.
    world().scheduler().after(*this, seconds, [this, action] { (this->*action)(); });
}

// Moves the fight one stage on; Stage_3 has no successor. Repeating timers add up: the 4 s spawner
// from Stage_1 keeps running and Stage_3 adds one of 3 s, so 12 seconds there bring 3 + 4 = 7
// repeated attempts, besides the one-off ones.
void BossBattle::StartNextStage() {
    Scheduler& timers = world().scheduler();
    switch (stage) {
        case Stage::WaitingToStart:
            stage = Stage::Stage_1;
            SpawnEnemy();
            SpawnEnemy();
            timers.every(*this, "spawnEnemy", 4, [this] { SpawnEnemy(); });
            timers.every(*this, "spawnHealthPickup", 3, [this] { SpawnHealthPickup(); });
            break;
        case Stage::Stage_1:
            stage = Stage::Stage_2;
            if (SceneObject* s = shield_1.get()) {
                s->setActive(true);
            }
            SpawnHealthPickup();
            SpawnEnemy();
            SpawnEnemy();
            // These delays count from the start of the stage, not from one another, so the last of
            // the four comes after 6.5 s.
            for (float t : {0.5f, 1.5f, 4.5f, 6.5f}) {
                later(t, &BossBattle::SpawnEnemy);
            }
            break;
        case Stage::Stage_2:
            stage = Stage::Stage_3;
            if (SceneObject* s = shield_2.get()) {
                s->setActive(true);
            }
            SpawnHealthPickup();
            SpawnHealthPickup();
            SpawnEnemy();
            SpawnEnemy();
            SpawnEnemy();
            for (float t : {0.5f, 1.5f, 4.5f, 6.5f, 7.5f, 8.5f}) {
                later(t, &BossBattle::SpawnEnemy);
            }
            timers.every(*this, "spawnEnemy_2", 3, [this] { SpawnEnemy(); });
            break;
        case Stage::Stage_3:
            return;
    }
    log().info(std::string("Starting next stage: ") + stageName(stage));
}

void BossBattle::onBossDamaged() {
    const EnemyTurretLogic* boss = enemyTurret.get();
    const HealthSystem* health = boss ? boss->GetHealthSystem() : nullptr;
    if (health == nullptr) {
        return;
    }
    const float h = health->GetHealthNormalized();
    // With the turret's 500 health the limits are 350 and 150. One event moves the fight one stage
    // at most: a single blow from 80 % to 20 % starts Stage_2, and Stage_3 waits for the next
    // damage.
    if ((stage == Stage::Stage_1 && h <= 0.7f) || (stage == Stage::Stage_2 && h <= 0.3f)) {
        StartNextStage();
    }
}

int BossBattle::LiveMinionCount() const {
    int alive = 0;
    // Dead minions stay in the list, so its size is not the number alive. A handle that resolves
    // to null is not counted either.
    for (const Handle<EnemySpawn>& h : enemySpawnList) {
        if (const EnemySpawn* s = h.get(); s && s->IsAlive()) {
            ++alive;
        }
    }
    return alive;
}

Vec3 BossBattle::randomSpawnPosition() {
    const int n = static_cast<int>(spawnPositionList.size());
    // Needs a non-empty list, which both callers check first. The upper bound has to be exclusive:
    // with 4 positions the indexes run from 0 to 3.
    return spawnPositionList[static_cast<std::size_t>(world().random().range(0, n))];
}

void BossBattle::SpawnEnemy() {
    // A request at the limit is dropped, not queued; a repeating timer simply tries again at its
    // next tick.
    if (LiveMinionCount() >= kMaxLiveMinions) {
        return;
    }
    if (spawnPositionList.empty()) {
        // Timers keep calling this method, so the flag holds the message to one per battle object.
        if (!warnedNoPositions_) {
            warnedNoPositions_ = true;
            log().error("BossBattle '" + object().path() +
                        "': no spawnPositions children; no minions spawn");
        }
        return;
    }
    const Vec3 at = randomSpawnPosition();
    const int r = world().random().range(0, 100);
    // The roll runs from 0 to 99: 0 to 14 gives a shooter, 15 to 64 a charger and 65 to 99 an
    // archer, which makes 15, 50 and 35 percent. A missing template is not rolled again, so that
    // attempt spawns nothing.
    const Template* source = r < 15   ? pfEnemyShooterSpawn
                             : r < 65 ? pfEnemyChargerSpawn
                                      : pfEnemyArcherSpawn;
    if (source == nullptr) {
        log().error("BossBattle '" + object().path() + "': no minion template for " +
                    std::to_string(r));
        return;
    }
    SceneObject* copy = copyTemplate(world(), *source, CopyPlacement::at(at, Quat::identity()));
    if (copy == nullptr) {
        return;
    }
    auto* spawn = copy->getComponent<EnemySpawn>();
    if (spawn == nullptr) {
        log().error("BossBattle: the template '" + source->resourcePath() + "' has no EnemySpawn");
        world().destroy(*copy);
        return;
    }
    spawn->Spawn();
    // Reached only after the copy and its EnemySpawn were found, so failed attempts do not enter
    // the list.
    enemySpawnList.emplace_back(spawn);
}

void BossBattle::SpawnHealthPickup() {
    // Pickups have no limit like the minions do, and a missing template is passed over without a
    // message.
    if (pfHealthPickup == nullptr || spawnPositionList.empty()) {
        return;
    }
    copyTemplate(world(), *pfHealthPickup,
                 CopyPlacement::at(randomSpawnPosition(), Quat::identity()));
}

void BossBattle::DestroyAllEnemies() {
    for (const Handle<EnemySpawn>& h : enemySpawnList) {
        if (EnemySpawn* s = h.get(); s && s->IsAlive()) {
            s->KillEnemy();
        }
    }
}

void BossBattle::onBossDead() {
    log().info("Boss Battle Over!");
    Scheduler& timers = world().scheduler();
    // The names must match those given in StartNextStage. The repeating timers stop before the
    // kill, so they do not refill the arena, and the closing event is raised last.
    timers.stopAll("spawnEnemy");
    timers.stopAll("spawnEnemy_2");
    timers.stopAll("spawnHealthPickup");
    DestroyAllEnemies();
    OnBossBattleOver.raise(this);
}

}  // namespace altar
