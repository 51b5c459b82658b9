/*
 * Drives a staged fight from three events: the player entering the trigger starts it, damage to
 * the boss moves it on, and the boss's death ends it. onCreate collects the stage objects and
 * spawn points, and onStart subscribes to the events. Each new stage spawns at once and sets
 * further timers, and these all end in SpawnEnemy or SpawnHealthPickup. The stage only moves
 * forward, and SpawnEnemy itself enforces the limit on living enemies, so callers need not check
 * it.
 */
#include "arena/battle/boss_battle_top_down_shooter.h"

#include "arena/assets/game_assets.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/player/krov_player.h"
#include "platform/content/copy.h"
#include "platform/world/world.h"

namespace altar {

void BossBattle_TopDownShooter::onCreate() {
    stage_1 = object().find("Stage_1");
    stage_2 = object().find("Stage_2");
    stage_3 = object().find("Stage_3");
    for (SceneObject* s : {stage_1.get(), stage_2.get(), stage_3.get()}) {
        if (s != nullptr) {
            s->setActive(false);
        }
    }
    stage = Stage::_0;
    if (SceneObject* key = keyGameObject.get()) {
        key->setActive(false);
    }
    // The positions are copied here once, so moving the children later does not change where
    // enemies and pickups appear.
    spawnPositionList.clear();
    if (SceneObject* positions = object().find("SpawnPositions")) {
        for (const auto& child : positions->children()) {
            spawnPositionList.push_back(child->transform().position());
        }
    }
}

void BossBattle_TopDownShooter::onStart() {
    KrovEnemy* boss = enemyTurret.get();
    EnemyMain* hub = boss ? boss->GetEnemyMain() : nullptr;
    if (hub == nullptr) {
        log().error("BossBattle_TopDownShooter '" + object().path() + "': no enemyTurret");
    } else {
        hub->GetHealthSystem().OnDamaged.add(
            *this, [this](HealthSystem*, const EmptyEventArgs&) { onBossDamaged(); });
        hub->GetHealthSystem().OnDead.add(
            *this, [this](HealthSystem*, const EmptyEventArgs&) { onBossDead(); });
        // The boss must not aim before the fight, so its targeting stays off until startBattle
        // turns it on again.
        if (hub->enemyTargeting != nullptr) {
            hub->enemyTargeting->setEnabled(false);
        }
    }
    if (CaptureOnTriggerEnter2D* trigger = startBattleTrigger.get()) {
        // The subscription number is kept so that startBattle can remove exactly this listener.
        triggerSubscription_ = trigger->OnPlayerTriggerEnter2D.add(
            *this, [this](CaptureOnTriggerEnter2D*, const OnPlayerTriggerEnter2DEventArgs&) {
                startBattle();
            });
    } else {
        log().error("BossBattle_TopDownShooter '" + object().path() + "': no startBattleTrigger");
    }
}

// Runs once. The flag is set before any other work, so a second entry can't spawn the two opening
// enemies again. The removal below happens while the trigger's own event is still calling this
// handler.
void BossBattle_TopDownShooter::startBattle() {
    if (started_) {
        return;
    }
    started_ = true;
    if (CaptureOnTriggerEnter2D* trigger = startBattleTrigger.get()) {
        trigger->OnPlayerTriggerEnter2D.remove(triggerSubscription_);
    }
    if (KrovEnemy* boss = enemyTurret.get()) {
        if (EnemyMain* hub = boss->GetEnemyMain(); hub && hub->enemyTargeting) {
            hub->enemyTargeting->setEnabled(true);
        }
    }
    SpawnEnemy();
    SpawnEnemy();
    if (DoorAnims* door = entryDoorAnims.get()) {
        door->SetColor(DoorAnims::ColorName::Red);
        door->CloseDoor();
    }
}

// Moves on by at most one stage per damage event. A hit that takes the boss from 0.8 to 0.4 in _0
// only opens _1; the next hit then opens _2, because the health is below 0.5. The comparisons are
// strict, so exactly 0.7 changes nothing, and in _3 no condition holds any more.
void BossBattle_TopDownShooter::onBossDamaged() {
    KrovEnemy* boss = enemyTurret.get();
    EnemyMain* hub = boss ? boss->GetEnemyMain() : nullptr;
    if (hub == nullptr) {
        return;
    }
    const float h = hub->GetHealthSystem().GetHealthNormalized();
    if ((stage == Stage::_0 && h < 0.7f) || (stage == Stage::_1 && h < 0.5f) ||
        (stage == Stage::_2 && h < 0.25f)) {
        startNextStage();
    }
}

// Takes a member function pointer so that one helper can delay either kind of spawn. The timer is
// registered with this component as its owner.
void BossBattle_TopDownShooter::later(float seconds, void (BossBattle_TopDownShooter::*action)()) {
    world().scheduler().after(*this, seconds, [this, action] { (this->*action)(); });
}

void BossBattle_TopDownShooter::startNextStage() {
    Scheduler& timers = world().scheduler();
    auto show = [](const Handle<SceneObject>& h, bool on) {
        if (SceneObject* o = h.get()) {
            o->setActive(on);
        }
    };
    switch (stage) {
        case Stage::_0:
            stage = Stage::_1;
            show(stage_1, true);
            SpawnEnemy();
            SpawnEnemy();
            SpawnHealthPickup();
            // Delays count from the start of the stage, not from each other: two enemies come now,
            // one after 1 s and one after 3 s, as far as the limit in SpawnEnemy allows.
            for (float t : {1.0f, 3.0f}) {
                later(t, &BossBattle_TopDownShooter::SpawnEnemy);
            }
            break;
        case Stage::_1:
            stage = Stage::_2;
            show(stage_2, true);
            SpawnEnemy();
            SpawnHealthPickup();
            // The repeating timers carry names because onBossDead stops them by name; a name
            // changed here must be changed there too.
            timers.every(*this, "BossSpawnEnemy", 4, [this] { SpawnEnemy(); });
            later(4, &BossBattle_TopDownShooter::SpawnHealthPickup);
            for (float t : {0.1f, 0.5f, 5.0f, 8.0f}) {
                later(t, &BossBattle_TopDownShooter::SpawnEnemy);
            }
            timers.every(*this, "BossSpawnHealthPickup", 5, [this] { SpawnHealthPickup(); });
            break;
        case Stage::_2:
            stage = Stage::_3;
            show(stage_2, false);
            show(stage_3, true);
            SpawnHealthPickup();
            SpawnHealthPickup();
            // Has a name of its own because "BossSpawnEnemy" from the stage before is not stopped
            // here. From now on enemies are due every 4 s and every 6 s, and the pickup timer goes
            // on as well.
            timers.every(*this, "BossSpawnEnemy_2", 6, [this] { SpawnEnemy(); });
            for (float t : {0.1f, 0.5f, 1.0f, 1.5f, 5.0f, 8.5f, 10.0f, 11.0f, 12.0f}) {
                later(t, &BossBattle_TopDownShooter::SpawnEnemy);
            }
            break;
        case Stage::_3:
            break;
    }
}

// Dead or vanished enemies stay in the list and are skipped while counting. The boss is not
// counted, since only SpawnEnemy fills the list.
int BossBattle_TopDownShooter::LiveEnemyCount() const {
    int alive = 0;
    for (const Handle<KrovEnemy>& h : spawnedEnemyList) {
        if (const KrovEnemy* e = h.get(); e && !e->IsDead()) {
            ++alive;
        }
    }
    return alive;
}

void BossBattle_TopDownShooter::SpawnEnemy() {
    // With 5 alive one more may come; with 6 the call is dropped, not put off until there is room.
    if (LiveEnemyCount() > kMaxLiveEnemies - 1) {
        return;
    }
    if (spawnPositionList.empty()) {
        // Timers call this again and again, so the flag limits the error to one log entry.
        if (!warnedNoPositions_) {
            warnedNoPositions_ = true;
            log().error("BossBattle_TopDownShooter '" + object().path() +
                        "': no SpawnPositions children; no enemies spawn");
        }
        return;
    }
    // The upper end of range has to be exclusive, since size() itself would index past the last
    // position.
    Random& random = world().random();
    const Vec3 at = spawnPositionList[static_cast<std::size_t>(
        random.range(0, static_cast<int>(spawnPositionList.size())))];
    // With r from 0 to 99, 0..14 gives a Minion (15 %), 15..64 a Charger (50 %) and 65..99 an
    // Archer (35 %).
    const int r = random.range(0, 100);
    const KrovEnemy::EnemyType type = r < 15   ? KrovEnemy::EnemyType::Minion
                                      : r < 65 ? KrovEnemy::EnemyType::Charger
                                               : KrovEnemy::EnemyType::Archer;
    KrovEnemy* enemy = KrovEnemy::Create(world(), at, type);
    if (enemy == nullptr) {
        return;
    }
    // EnemySpawn switches its object off at creation, so without this call such an enemy would
    // stay inactive.
    if (auto* spawn = enemy->getComponent<EnemySpawn>()) {
        spawn->Spawn();
    }
    spawnedEnemyList.emplace_back(enemy);
}

// Does nothing, without a log entry, when the assets, the pickup template or the positions are
// missing. Unlike enemies, pickups have no upper limit.
void BossBattle_TopDownShooter::SpawnHealthPickup() {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr || assets->pfPickupHealth == nullptr || spawnPositionList.empty()) {
        return;
    }
    const Vec3 at = spawnPositionList[static_cast<std::size_t>(
        world().random().range(0, static_cast<int>(spawnPositionList.size())))];
    copyTemplate(world(), *assets->pfPickupHealth, CopyPlacement::at(at, Quat::identity()));
}

// Stops the repeating timers first, then kills the remaining enemies through their hubs and shows
// the key. For an enemy with EnemyDamaged, multiplier 1000 means at least 1000 × 30 × 0.8 = 24000
// damage, against the hub's default health of 100. The player may be none here, which
// OnDamagedEventArgs permits.
void BossBattle_TopDownShooter::onBossDead() {
    log().info("Boss dead!");
    Scheduler& timers = world().scheduler();
    timers.stopAll("BossSpawnEnemy");
    timers.stopAll("BossSpawnEnemy_2");
    timers.stopAll("BossSpawnHealthPickup");
    for (const Handle<KrovEnemy>& h : spawnedEnemyList) {
        if (KrovEnemy* e = h.get(); e && !e->IsDead()) {
            if (EnemyMain* hub = e->GetEnemyMain()) {
                hub->Damage(KrovPlayer::Instance.get(), 1000);
            }
        }
    }
    if (SceneObject* key = keyGameObject.get()) {
        key->setActive(true);
    }
}

}  // namespace altar
