/*
 * Makes a flying star from a template, keeps it on a straight line and ends it at the first
 * contact that counts. Create copies the template and hands the thrower and direction to Setup;
 * after that each physics step rewrites the velocity, and trigger and collision contacts both lead
 * to hit.
 */
#include "arena/attack/enemy_shuriken.h"

#include "arena/assets/game_assets.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/player/krov_player.h"
#include "platform/content/copy.h"
#include "platform/content/template.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "platform/world/world.h"

namespace altar {

EnemyShuriken* EnemyShuriken::Create(World& world, KrovEnemy* thrower, Vec3 position,
                                     Vec3 moveDir) {
    const GameAssets* assets = GameAssets::Instance.get();
    if (assets == nullptr || assets->pfEnemyShuriken == nullptr) {
        world.log().error("EnemyShuriken.Create: no pfEnemyShuriken in GameAssets");
        return nullptr;
    }
    SceneObject* copy = copyTemplate(world, *assets->pfEnemyShuriken,
                                     CopyPlacement::at(position, Quat::identity()));
    if (copy == nullptr) {
        return nullptr;
    }
    auto* star = copy->getComponent<EnemyShuriken>();
    if (star == nullptr) {
        world.log().error("EnemyShuriken.Create: the template '" +
                          assets->pfEnemyShuriken->resourcePath() + "' has no EnemyShuriken");
        // The copy is already in the world at this point, so it has to be removed when it cannot
        // act as a star.
        world.destroy(*copy);
        return nullptr;
    }
    star->Setup(thrower, moveDir);
    return star;
}

void EnemyShuriken::onCreate() {
    shurikenRigidbody2D = getComponent<Rigidbody2D>();
    if (shurikenRigidbody2D != nullptr) {
        shurikenRigidbody2D->addAngularImpulse(30);
        shurikenRigidbody2D->setAngularVelocity(720);
    }
    particleTransform = object().find("ParticleSystem");
}

void EnemyShuriken::Setup(KrovEnemy* thrower, Vec3 dir) {
    enemySpawner = thrower;
    moveDir = dir.normalized();
}

void EnemyShuriken::onPhysicsStep() {
    if (shurikenRigidbody2D != nullptr) {
        // Rewritten each step, so a bump does not slow or turn the star for long. At 90 units a
        // second it covers 80 units in about 0.9 s.
        shurikenRigidbody2D->setVelocity({moveDir.x * MOVE_SPEED, moveDir.y * MOVE_SPEED});
    }
}

void EnemyShuriken::onCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider != nullptr) {
        hit(*collision.collider);
    }
}

void EnemyShuriken::hit(Collider2D& other) {
    // Contacts can arrive both as triggers and as collisions; done_ lets only the first that
    // counts do damage.
    if (done_) {
        return;
    }
    const GameAssets* assets = GameAssets::Instance.get();
    const int layer = other.object().layer();
    // Returns with done_ still unset, so a star that touches an enemy can still hit the player
    // afterwards.
    if (assets != nullptr && (layer == assets->enemyLayer || layer == assets->ignoreRaycastLayer)) {
        return;
    }
    done_ = true;
    if (auto* player = other.object().getComponentInParent<KrovPlayer>()) {
        player->Damage(enemySpawner.get(), 1);
    }
    World& w = world();
    if (SceneObject* trail = particleTransform.get()) {
        // Detached first, otherwise the trail would go together with the star instead of lasting
        // one more second.
        trail->transform().setParent(nullptr);
        w.destroy(*trail, 1);
    }
    w.destroy(object());
}

}  // namespace altar
