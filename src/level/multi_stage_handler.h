#pragma once

#include <vector>

#include "level/grab_game_screen.h"
#include "level/stage.h"
#include "level/vcam_container.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/events/event.h"
#include "platform/math/vec.h"

namespace altar {

// The stages of a level, each seen through its own camera. The start of play makes the first
// stage current; the next and previous controls step through them and switch the camera;
// coming back to the first stage spawns one arena enemy at a random authored position.
class MultiStageHandler : public Component {
  public:
    Event<EmptyEventArgs, MultiStageHandler> OnBossBattleStarted;  // not raised in levels
    Event<EmptyEventArgs, MultiStageHandler> OnBossBattleOver;     // not raised in levels
    Handle<SceneObject> colliderTrigger;  // the arena's trigger area; not used in levels
    // The controller whose start of play starts the stages; the running one when empty (a
    // handler inside a level template cannot refer to the scene's controller).
    Handle<GrabGameScreen> gameManager;
    const Template* pfHealthPickup = nullptr;  // not used in levels
    const Template* pfEnemyShooterSpawn = nullptr;
    const Template* pfEnemyArcherSpawn = nullptr;
    const Template* pfEnemyChargerSpawn = nullptr;
    Handle<SceneObject> enemyTurret;  // not used in levels
    Handle<SceneObject> shield_1;
    Handle<SceneObject> shield_2;
    std::vector<Handle<SceneObject>> itemObjectSpawnList;  // nothing adds to it
    std::vector<Vec3> spawnPositionList;                   // where enemies may appear
    Stage stage = Stage::None;
    Handle<VCamContainer> vcam;

    template <class F>
    static void describe(F& f) {
        f.field("colliderTrigger", &MultiStageHandler::colliderTrigger);
        f.field("gameManager", &MultiStageHandler::gameManager);
        f.field("pfHealthPickup", &MultiStageHandler::pfHealthPickup);
        f.field("pfEnemyShooterSpawn", &MultiStageHandler::pfEnemyShooterSpawn);
        f.field("pfEnemyArcherSpawn", &MultiStageHandler::pfEnemyArcherSpawn);
        f.field("pfEnemyChargerSpawn", &MultiStageHandler::pfEnemyChargerSpawn);
        f.field("enemyTurret", &MultiStageHandler::enemyTurret);
        f.field("shield_1", &MultiStageHandler::shield_1);
        f.field("shield_2", &MultiStageHandler::shield_2);
        f.field("spawnPositionList", &MultiStageHandler::spawnPositionList);
        f.field("stage", &MultiStageHandler::stage);
        f.field("vcam", &MultiStageHandler::vcam);
        f.action("OnNextStage", &MultiStageHandler::OnNextStage);
        f.action("OnPrevStage", &MultiStageHandler::OnPrevStage);
    }

    void onCreate() override;
    void onStart() override;

    void OnNextStage();
    void OnPrevStage();
    void StartNextStage();
    void SpawnEnemy();

  private:
    void showCamera(std::int32_t index);
};

}  // namespace altar
