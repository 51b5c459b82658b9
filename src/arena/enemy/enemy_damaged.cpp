/*
 * Applies the damage that EnemyMain only announces. onStart subscribes to the hub's OnDamaged;
 * each hit then shows its effects, lowers the health and ends in either a knock-back or death. On
 * death it calls the hub's DestroySelf, which sets the flag that makes later hits return early.
 */
#include "arena/enemy/enemy_damaged.h"

#include "arena/assets/game_assets.h"
#include "arena/enemy/enemy_main.h"
#include "arena/kit/effect_motion.h"
#include "arena/kit/effects.h"
#include "arena/kit/sound_manager.h"
#include "arena/player/krov_player.h"
#include "platform/content/copy.h"
#include "platform/world/world.h"

namespace altar {

void EnemyDamaged::onCreate() {
    enemyMain = getComponent<EnemyMain>();
}

void EnemyDamaged::onStart() {
    if (enemyMain == nullptr) {
        log().error("EnemyDamaged '" + object().path() + "': no EnemyMain");
        return;
    }
    enemyMain->OnDamaged.add(*this,
                             [this](EnemyMain*, const OnDamagedEventArgs& a) { onDamaged(a); });
}

void EnemyDamaged::onDamaged(const OnDamagedEventArgs& args) {
    if (enemyMain->IsDestroyingSelf()) {
        return;  // already dying this frame: one body, one loot
    }
    World& w = world();
    const Vec3 at = transform().position();
    // No attacker, or one standing on the enemy: the blood and the knock-back have no
    // direction (a zero vector, never a division by zero).
    const Vec3 d =
        args.attacker != nullptr ? (at - args.attacker->GetPosition()).normalized() : Vec3{};
    Effects::Blood(w, at, d, 5);
    // Multiplier 1 gives 24 to 36 damage before rounding, multiplier 2 gives 48 to 72. The popup
    // and the health system get the same rounded amount.
    const std::int32_t amount = roundedDamage(static_cast<double>(args.damageMultiplier) *
                                              kBaseDamage * w.random().range(0.8f, 1.2f));
    Effects::DamagePopup(w, at, amount, false);
    HealthSystem& health = enemyMain->GetHealthSystem();
    health.Damage(amount);
    SoundManager::PlaySound(w, "BodyHit_1", at);
    if (health.IsDead()) {
        const GameAssets* assets = GameAssets::Instance.get();
        if (assets != nullptr && assets->pfEnemyFlyingBody != nullptr) {
            if (SceneObject* body = copyTemplate(w, *assets->pfEnemyFlyingBody,
                                                 CopyPlacement::at(at, Quat::identity()))) {
                // The body is a separate copy that flies away from the attacker and is removed
                // after 2 s. Without a direction its velocity is zero and it stays in place.
                body->addComponent<EffectMotion>().velocity = d * 120;
                w.destroy(*body, 2);
            }
        }
        // Raises OnDestroySelf, on which EnemyDropLoot leaves its loot.
        enemyMain->DestroySelf();
        SoundManager::PlaySound(w, "Minion_Dead", at);
    } else {
        // Survivors only. The position is set directly, so the push is a single jump: an attacker
        // on the left moves the enemy 5 units right.
        transform().setPosition(at + d * kKnockback);
    }
}

}  // namespace altar
