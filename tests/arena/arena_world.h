#pragma once

#include "app/game_registry.h"
#include "arena/assets/game_assets.h"
#include "arena/character/character_aim_base.h"
#include "arena/character/character_base.h"
#include "arena/enemy/enemy_damaged.h"
#include "arena/enemy/enemy_main.h"
#include "arena/enemy/enemy_pathfinding_movement.h"
#include "arena/enemy/enemy_stats.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/kit/unit_skeleton.h"
#include "arena/player/krov_player.h"
#include "arena/player/player_aim.h"
#include "arena/player/player_dodge_roll.h"
#include "arena/player/player_main.h"
#include "arena/player/player_movement_handler.h"
#include "arena/player/player_swap_aim_normal.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/physics2d/rigidbody2d.h"
#include "shop/player.h"
#include "support/game_world.h"

namespace altar::testing {

// A 2D arena world: the game's services, the 2D physics with the arena's layers, and the
// asset table. Enemies and the player are put together in code, part by part as the
// templates carry them. Class-wide lists start empty.
struct ArenaWorld : GameWorld {
    PhysicsWorld2D& physics2d = world.addService<PhysicsWorld2D>(world);
    GameAssets* assets = nullptr;

    ArenaWorld() {
        registerAllTypes(types);
        KrovEnemy::enemyList.clear();
        SceneObject& a = world.createObject("GameAssets");
        assets = &a.addComponent<GameAssets>();
        for (int layer : {assets->ignoreRaycastLayer, assets->playerLayer, assets->enemyLayer,
                          assets->wallLayer, assets->doorLayer, assets->shieldLayer}) {
            physics2d.mapLayer(layer);
        }
    }
    ~ArenaWorld() { KrovEnemy::enemyList.clear(); }

    // A plain enemy: hub, facade, stats, targeting, path movement and damage reaction on a
    // circle body; more parts come from `extra` before it is created.
    template <class Extra = void (*)(SceneObject&)>
    KrovEnemy& enemy(
        Vec3 at, Extra extra = [](SceneObject&) {}) {
        SceneObject& o = world.createObject("Enemy");
        o.setActive(false);
        o.setLayer(assets->enemyLayer);
        o.transform().setPosition(at);
        o.addComponent<EnemyMain>();
        auto& e = o.addComponent<KrovEnemy>();
        o.addComponent<EnemyStats>();
        o.addComponent<EnemyTargeting>();
        o.addComponent<EnemyPathfindingMovement>();
        auto& body = o.addComponent<Rigidbody2D>();
        body.freezeRotation = true;
        o.addComponent<CircleCollider2D>().radius = 1;
        extra(o);
        o.setActive(true);
        return e;
    }

    // The arena player: hub, facade, movement, roll, the two skeletons with the shooting
    // input, on a circle body of the player's layer.
    KrovPlayer& player(Vec3 at = {}) {
        SceneObject& o = world.createObject("Player");
        o.setActive(false);
        o.setLayer(assets->playerLayer);
        o.transform().setPosition(at);
        o.addComponent<Player>();
        o.addComponent<PlayerMain>();
        auto& p = o.addComponent<KrovPlayer>();
        o.addComponent<PlayerMovementHandler>();
        o.addComponent<PlayerDodgeRoll>();
        auto& body = o.addComponent<Rigidbody2D>();
        body.freezeRotation = true;
        o.addComponent<CircleCollider2D>().radius = 1.5f;
        o.addComponent<PlayerSwapAimNormal>();
        SceneObject& aim = world.createObject("AimSkeleton", &o.transform());
        aim.addComponent<UnitSkeleton>();
        aim.addComponent<CharacterAim_Base>();
        aim.addComponent<PlayerAim>();
        SceneObject& aimChild = world.createObject("Aim", &aim.transform());
        world.createObject("GunEndPointTransform", &aimChild.transform())
            .transform()
            .setLocalPosition({4, 0, 0});
        SceneObject& normal = world.createObject("NormalSkeleton", &o.transform());
        normal.addComponent<UnitSkeleton>();
        normal.addComponent<Character_Base>();
        o.setActive(true);
        return p;
    }

    SceneObject& wall(Vec3 at, Vec2 size) {
        SceneObject& o = world.createObject("Wall");
        o.setLayer(assets->wallLayer);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider2D>().size = size;
        return o;
    }

    int count(std::string_view name) const {
        int n = 0;
        for (const auto& root : world.activeScene().roots()) {
            if (!root->isDestroyed() && root->name() == name) {
                ++n;
            }
        }
        return n;
    }
};

}  // namespace altar::testing
