/*
 * Moves a level through its stages and acts on the stage entered. The controller's change to
 * GamePlaying and the next and previous actions all lead to StartNextStage, which works on the
 * value already held in stage and moves it on by itself only from None. Stages 1 to 3 show cameras
 * 0 to 2, and Stage_1 also spawns an enemy.
 */
#include "level/multi_stage_handler.h"

#include "level/enemy_spawn.h"
#include "platform/content/copy.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/world/world.h"

namespace altar {

void MultiStageHandler::onCreate() {
    // The enemy positions are authored with the level: nothing else would ever fill them.
    itemObjectSpawnList.clear();
    stage = Stage::None;
}

void MultiStageHandler::onStart() {
    if (!gameManager) {
        gameManager = GrabGameScreen::Instance;
    }
    if (GrabGameScreen* controller = gameManager.get()) {
        // The first GamePlaying change only turns None into Stage_1, with no camera switch or
        // enemy; another one arriving in Stage_1 runs that stage's case and spawns.
        controller->OnStateChanged.add(
            *this, [this](GrabGameScreen*, const GrabGameScreen::OnStateChangedEventArgs& a) {
                if (a.state == GrabGameScreen::State::GamePlaying) {
                    StartNextStage();
                }
            });
    } else {
        log().error("MultiStageHandler '" + object().path() + "': no level controller");
    }
}

void MultiStageHandler::showCamera(std::int32_t index) {
    if (VCamContainer* cams = vcam.get()) {
        cams->SetCurrentCam(index);
    } else {
        log().error("MultiStageHandler '" + object().path() + "': no vcam");
    }
}

void MultiStageHandler::StartNextStage() {
    switch (stage) {
        case Stage::None:
            stage = Stage::Stage_1;
            break;
        case Stage::Stage_1:
            showCamera(0);
            SpawnEnemy();
            break;
        case Stage::Stage_2:
            log().info("Stage 2");
            showCamera(1);
            break;
        case Stage::Stage_3:
            log().info("Stage 3");
            showCamera(2);
            break;
    }
    log().info("Starting next stage: " + std::string(stageName(stage)));
}

void MultiStageHandler::OnNextStage() {
    // Steps by number, so the Stage values must follow one another without gaps. At the last stage
    // the call does nothing.
    if (static_cast<std::int32_t>(stage) < kStageCount - 1) {
        stage = static_cast<Stage>(static_cast<std::int32_t>(stage) + 1);
        StartNextStage();
    }
}

void MultiStageHandler::OnPrevStage() {
    // Stage_1 is the floor: stepping back never returns to None.
    if (static_cast<std::int32_t>(stage) > static_cast<std::int32_t>(Stage::Stage_1)) {
        stage = static_cast<Stage>(static_cast<std::int32_t>(stage) - 1);
        StartNextStage();
    }
}

void MultiStageHandler::SpawnEnemy() {
    if (spawnPositionList.empty()) {
        log().warning("MultiStageHandler '" + object().path() +
                      "': no spawnPositionList; no enemy spawned");
        return;
    }
    Random& random = world().random();
    // The upper bound of range is exclusive, so passing size() still gives a valid index; the
    // empty list has already been turned away.
    const Vec3 at = spawnPositionList[static_cast<std::size_t>(
        random.range(0, static_cast<int>(spawnPositionList.size())))];
    const int r = random.range(0, 100);
    // r runs from 0 to 99: 0 to 14 picks the shooter (15%), 15 to 64 the charger (50%) and 65 to
    // 99 the archer (35%). A roll of 40 fails the first test, passes the second and gives the
    // charger.
    const Template* chosen = r < 15   ? pfEnemyShooterSpawn
                             : r < 65 ? pfEnemyChargerSpawn
                                      : pfEnemyArcherSpawn;
    if (chosen == nullptr) {
        log().error("MultiStageHandler '" + object().path() + "': no enemy template for " +
                    std::to_string(r));
        return;
    }
    SceneObject* copy = copyTemplate(world(), *chosen, CopyPlacement::at(at, Quat::identity()));
    if (copy == nullptr) {
        return;  // the copier has said why
    }
    if (auto* spawn = copy->getComponent<IEnemySpawn>()) {
        spawn->Spawn();
    } else {
        log().error("MultiStageHandler: the enemy template '" + chosen->resourcePath() +
                    "' has nothing to Spawn");
    }
}

}  // namespace altar
