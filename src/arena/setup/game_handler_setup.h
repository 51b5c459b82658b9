#pragma once

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/vec.h"
#include "shop/door_anims.h"

namespace altar {

class CameraFollow;
class GridPathfinding;
class KrovPlayer;
class SceneObject;
class UI_Weapon;

// What makes a scene an arena: the camera follower (zoom 60, pulled towards the pointer), the
// path-finding grid between "PathfindingLowerLeft" and "PathfindingUpperRight" with walls
// blocked, the weapon display, and pause on Escape or Tab. Leaving the arena lets time run
// at its normal pace again and forgets the arena's enemies.
class GameHandler_Setup : public Component {
  public:
    static constexpr float kZoom = 60;
    static constexpr float kMousePull = 0.3f;
    static constexpr float kCellSize = 5;
    static constexpr float kDebugArcherDistance = 40;

    static Handle<GameHandler_Setup> Instance;
    static Handle<GridPathfinding> gridPathfinding;

    Handle<CameraFollow> cameraFollow;
    Handle<SceneObject> followTransform;
    bool cameraPositionWithMouse = false;
    Handle<UI_Weapon> uiWeapon;
    Handle<KrovPlayer> player;
    Handle<DoorAnims> doorAnims;
    const Template* pfPathfindingUnWalkable = nullptr;
    const Template* pfPathfindingWalkable = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("cameraFollow", &GameHandler_Setup::cameraFollow);
        f.field("followTransform", &GameHandler_Setup::followTransform);
        f.field("cameraPositionWithMouse", &GameHandler_Setup::cameraPositionWithMouse);
        f.field("uiWeapon", &GameHandler_Setup::uiWeapon);
        f.field("player", &GameHandler_Setup::player);
        f.field("doorAnims", &GameHandler_Setup::doorAnims);
        f.field("pfPathfindingUnWalkable", &GameHandler_Setup::pfPathfindingUnWalkable);
        f.field("pfPathfindingWalkable", &GameHandler_Setup::pfPathfindingWalkable);
        f.action("PauseGame", &GameHandler_Setup::PauseGame);
        f.action("ResumeGame", &GameHandler_Setup::ResumeGame);
        f.action("SpawnEnemy", &GameHandler_Setup::SpawnEnemy);
    }

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    void PauseGame();
    void ResumeGame();
    void SpawnEnemy();
    Vec3 GetCameraPosition() const;
};

}  // namespace altar
