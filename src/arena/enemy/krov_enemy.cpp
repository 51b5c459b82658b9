/*
 * Ties an enemy's object to the systems around it. onCreate registers the enemy and makes its bar;
 * onStart subscribes to the shoot, destroy and health events, whose handlers then drive the bar,
 * the shot effects and the player's damage. Create builds an enemy from a template, while
 * GetClosestEnemy searches the shared list that onCreate fills. Health itself is reached through
 * EnemyMain, to which Damage and IsDead delegate.
 */
#include "arena/enemy/krov_enemy.h"

#include "arena/assets/game_assets.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/kit/camera_shake.h"
#include "arena/kit/effects.h"
#include "arena/kit/world_bar.h"
#include "arena/player/krov_player.h"
#include "platform/content/copy.h"
#include "platform/content/template.h"
#include "platform/world/world.h"

namespace altar {

std::vector<Handle<KrovEnemy>> KrovEnemy::enemyList;

void KrovEnemy::onCreate() {
    enemyList.emplace_back(this);
    enemyMain_ = getComponent<EnemyMain>();
    state = State::Normal;
    WorldBar::Style style;
    style.offset = {0, 10, 0};
    style.size = {10, 1.3f};
    healthBar = &WorldBar::Create(world(), transform(), style);
}

void KrovEnemy::onStart() {
    if (enemyMain_ == nullptr) {
        log().error("KrovEnemy '" + object().path() + "': no EnemyMain");
        return;
    }
    // Without aim-and-shoot animations the enemy still gets its other subscriptions; it just has
    // no shot handler.
    if (IAimShootAnims* anims = enemyMain_->aimShootAnims.get()) {
        anims->OnShoot.add(*this, [this](void*, const OnShootEventArgs& a) { onShoot(a); });
    }
    enemyMain_->OnDestroySelf.add(
        *this, [this](EnemyMain*, const EmptyEventArgs&) { world().destroy(object()); });
    HealthSystem& health = enemyMain_->GetHealthSystem();
    health.OnHealthChanged.add(*this, [this](HealthSystem* h, const EmptyEventArgs&) {
        // The bar is looked up through its handle at each change, so an event that comes after the
        // bar is gone does nothing.
        if (WorldBar* bar = healthBar.get()) {
            bar->SetSize(h->GetHealthNormalized());
        }
    });
    health.OnHealthMaxChanged.add(
        *this, [this](HealthSystem*, const EmptyEventArgs&) { applyBarScale(); });
    // Called once by hand, because the subscription above reports only later changes of the
    // maximum.
    applyBarScale();
}

void KrovEnemy::applyBarScale() {
    if (WorldBar* bar = healthBar.get(); bar && enemyMain_) {
        // The bar is one unit of scale wide per 12 health: a maximum of 30 gives 30 / 12 = 2.5.
        // The cast comes before the division to keep the fraction.
        const float wide = static_cast<float>(enemyMain_->GetHealthSystem().GetHealthMax()) / 12.0f;
        bar->SetLocalScale({wide, 1.5f, 1});
    }
}

void KrovEnemy::onShoot(const OnShootEventArgs& shot) {
    World& w = world();
    const Vec3 dir = (shot.shootPosition - shot.gunEndPointPosition).normalized();
    Effects::MuzzleFlash(w, shot.gunEndPointPosition, dir);
    Effects::Tracer(w, shot.gunEndPointPosition, shot.shootPosition);
    shakeCamera(w, 0.3f, 0.05f);
    Effects::ShellFromShot(w, shot.gunEndPointPosition, dir, 8);
    if (SceneObject* hit = shot.hitObject.get()) {
        // The hit object may be a child of the player's body, so its parents are searched too. A
        // shot that hits anything else leaves only its effects.
        if (auto* player = hit->getComponentInParent<KrovPlayer>()) {
            const EnemyStats* stats = enemyMain_ ? enemyMain_->enemyStats : nullptr;
            player->Damage(this, stats ? stats->damageMultiplier : 1.0f);
        }
    }
}

KrovEnemy* KrovEnemy::Create(World& world, Vec3 position, EnemyType enemyType) {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr) {
        world.log().error("KrovEnemy.Create: no GameAssets");
        return nullptr;
    }
    // A type other than Archer or Charger takes pfEnemy, Minion included.
    const Template* source = enemyType == EnemyType::Archer    ? assets->pfEnemyArcher
                             : enemyType == EnemyType::Charger ? assets->pfEnemyCharger
                                                               : assets->pfEnemy;
    if (source == nullptr) {
        world.log().error("KrovEnemy.Create: GameAssets has no template for enemy type " +
                          std::to_string(static_cast<int>(enemyType)));
        return nullptr;
    }
    SceneObject* copy = copyTemplate(world, *source, CopyPlacement::at(position, Quat::identity()));
    if (copy == nullptr) {
        return nullptr;
    }
    KrovEnemy* enemy = copy->getComponent<KrovEnemy>();
    if (enemy == nullptr) {
        world.log().error("KrovEnemy.Create: the template '" + source->resourcePath() +
                          "' has no KrovEnemy");
    }
    return enemy;
}

KrovEnemy* KrovEnemy::GetClosestEnemy(Vec3 position, float maxRange) {
    KrovEnemy* closest = nullptr;
    float best = 0;
    for (const Handle<KrovEnemy>& h : enemyList) {
        KrovEnemy* e = h.get();
        if (e == nullptr || e->IsDead()) {
            continue;
        }
        const float d = distance(position, e->GetPosition());
        if (d > maxRange) {
            continue;
        }
        // The strict comparison keeps the first of equals: at distances 40, 30 and 30 the second
        // enemy replaces the first and the third changes nothing. An enemy at exactly maxRange
        // still counts.
        if (closest == nullptr || d < best) {
            closest = e;
            best = d;
        }
    }
    return closest;
}

void KrovEnemy::Damage(KrovPlayer* attacker, float damageMultiplier) {
    if (enemyMain_ != nullptr) {
        enemyMain_->Damage(attacker, damageMultiplier);
    }
}

bool KrovEnemy::IsDead() const {
    // The first two tests must come before the health system is read, since they rule out a null
    // enemyMain_. An enemy without EnemyMain thus reads as dead and GetClosestEnemy skips it.
    return isDestroyed() || enemyMain_ == nullptr || enemyMain_->GetHealthSystem().IsDead();
}

Vec3 KrovEnemy::GetPosition() const {
    return transform().position();
}

}  // namespace altar
