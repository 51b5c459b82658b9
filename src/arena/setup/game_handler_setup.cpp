/*
 * Wires up the arena scene when it starts: sound, camera, pathfinding grid and weapon display, in
 * that order. After that it handles the pause keys, offers pause, resume and a debug enemy spawn,
 * and on destruction resets what would outlast the scene. The instance and the grid are published
 * through static handles. Several parts are optional, and a missing one skips its own step while
 * the rest of the setup goes on.
 */
#include "arena/setup/game_handler_setup.h"

#include <cmath>

#include "arena/assets/game_assets.h"
#include "arena/battle/enemy_spawn.h"
#include "arena/enemy/enemy_targeting.h"
#include "arena/enemy/krov_enemy.h"
#include "arena/kit/camera_follow.h"
#include "arena/kit/mouse_world.h"
#include "arena/kit/sound_manager.h"
#include "arena/player/krov_player.h"
#include "arena/ui/ui_controls.h"
#include "arena/ui/ui_weapon.h"
#include "platform/input/input.h"
#include "platform/pathfinding/grid_pathfinding.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"
#include "shop/door_anims.h"

namespace altar {

Handle<GameHandler_Setup> GameHandler_Setup::Instance;
Handle<GridPathfinding> GameHandler_Setup::gridPathfinding;

void GameHandler_Setup::onCreate() {
    Instance = this;
}

// Without a follow target the handler's own position is used. The mouse pulls the view part of the
// way: with a pull of 0.25, a target at x = 0 and the mouse at x = 8, the camera goes to x = 2.
Vec3 GameHandler_Setup::GetCameraPosition() const {
    const SceneObject* follow = followTransform.get();
    const Vec3 at = follow ? follow->transform().position() : transform().position();
    if (!cameraPositionWithMouse) {
        return at;
    }
    return at + (mouseWorldPosition(world()) - at) * kMousePull;
}

void GameHandler_Setup::onStart() {
    World& w = world();
    SoundManager::Initialize(w);
    if (CameraFollow* camera = cameraFollow.get()) {
        // The camera receives functions, not values, so it can ask for the current position
        // whenever it needs it.
        camera->Setup([this] { return GetCameraPosition(); }, [] { return kZoom; }, true, true);
    }
    SceneObject* lowerLeft = object().find("PathfindingLowerLeft");
    SceneObject* upperRight = object().find("PathfindingUpperRight");
    if (lowerLeft == nullptr || upperRight == nullptr) {
        log().error("GameHandler_Setup '" + object().path() +
                    "': no PathfindingLowerLeft or PathfindingUpperRight child; no grid");
    } else {
        // A grid component already on the object is reused; one is added only when there is none.
        GridPathfinding* grid = getComponent<GridPathfinding>();
        if (grid == nullptr) {
            grid = &object().addComponent<GridPathfinding>();
        }
        const Vec3 a = lowerLeft->transform().position(), b = upperRight->transform().position();
        // The static handle is set only if the setup succeeds, so a failed grid is not published
        // here.
        if (grid->setup({a.x, a.y}, {b.x, b.y}, kCellSize)) {
            gridPathfinding = grid;
            if (auto* physics = w.service<PhysicsWorld2D>()) {
                const GameAssets* assets = GameAssets::Instance.get();
                // Layer 10 stands in when there is no asset table.
                const int wall = assets ? assets->wallLayer : 10;
                physics->mapLayer(wall);
                // Has to precede the scan, so that walkability is judged from the walls' current
                // positions.
                physics->syncTransforms();
                grid->scanWalkability(*physics, layerBit(wall));
            }
            // One of the two marker templates is enough to show markers, so either pointer passed
            // on may be null.
            if (pfPathfindingWalkable != nullptr || pfPathfindingUnWalkable != nullptr) {
                grid->showDebugMarkers(pfPathfindingWalkable, pfPathfindingUnWalkable,
                                       &transform());
            }
        }
    }
    // A player that is already assigned takes precedence over the global instance.
    if (!player) {
        player = KrovPlayer::Instance;
    }
    if (KrovPlayer* p = player.get()) {
        if (UI_Weapon* ui = uiWeapon.get()) {
            // The event below reports later changes only, so the weapon held now has to be handed
            // over here.
            ui->SetWeapon(p->GetWeapon());
        }
        p->OnWeaponChanged.add(*this, [this](KrovPlayer* sender, const EmptyEventArgs&) {
            if (UI_Weapon* ui = uiWeapon.get()) {
                ui->SetWeapon(sender->GetWeapon());
            }
        });
    }
}

void GameHandler_Setup::onUpdate() {
    const Input* input = world().service<Input>();
    if (input != nullptr && (input->keyWentDown(Key::Escape) || input->keyWentDown(Key::Tab))) {
        // Time stops even when there is no controls window to show.
        world().setTimeScale(0);
        if (UI_Controls* controls = UI_Controls::Instance.get()) {
            controls->Show();
        }
    }
}

void GameHandler_Setup::onDestroy() {
    // Whatever paused the arena, the next scene starts at the normal pace.
    world().setTimeScale(1);
    // The list is static and would otherwise carry this arena's entries into the next one.
    KrovEnemy::enemyList.clear();
}

void GameHandler_Setup::PauseGame() {
    world().setTimeScale(0);
}

void GameHandler_Setup::ResumeGame() {
    world().setTimeScale(1);
}

void GameHandler_Setup::SpawnEnemy() {
    KrovPlayer* p = player.get();
    if (p == nullptr) {
        log().error("GameHandler_Setup.SpawnEnemy: no player");
        return;
    }
    // A random angle over the full circle puts the enemy at a fixed distance around the player in
    // the x-y plane; angle 0 is the +x side. The player's z is kept.
    const float a = world().random().range(0.0f, 6.2831853f);
    const Vec3 at = p->GetPosition() + Vec3{std::cos(a), std::sin(a), 0} * kDebugArcherDistance;
    KrovEnemy* enemy = KrovEnemy::Create(world(), at, KrovEnemy::EnemyType::Archer);
    if (enemy == nullptr) {
        return;
    }
    // The arena's enemy templates wait inactive for their spawn-in: bring this one into play.
    if (auto* spawn = enemy->getComponent<EnemySpawn>()) {
        spawn->Spawn();
    }
    if (auto* targeting = enemy->getComponent<EnemyTargeting>()) {
        // The function captures a handle rather than the pointer, so once the player is gone it
        // returns a null target instead of a dangling one.
        Handle<KrovPlayer> target = p;
        targeting->SetGetTarget([target] { return static_cast<IEnemyTargetable*>(target.get()); });
    }
}

}  // namespace altar
