/*
 * Covers the camera rows, the stage handler that drives one of them, the easing of a camera's
 * field of view, and a timed light sequence. In the stage tests a raised state event or a direct
 * call changes the handler's stage, and the handler then switches the camera row and may spawn an
 * enemy from a template. Components that need their references at activation are added to an
 * inactive object, filled in, and then switched on. Time-based values are checked after a fixed
 * number of frames of known length.
 */
#include <gtest/gtest.h>

#include "level/camera_fov.h"
#include "level/level_types.h"
#include "level/multi_stage_handler.h"
#include "level/sequence_controller.h"
#include "level/stand_in_enemy_spawn.h"
#include "level/vcam_container.h"
#include "level/vcam_stages.h"
#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/template.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "support/game_world.h"

namespace altar {
namespace {

// A row of three camera objects under "Cams".
template <class Row>
Row& cameraRow(testing::GameWorld& g, const std::string& name = "Row") {
    // The order of creation is the order in the row, so Cam0 has index 0 and Cam2 index 2.
    SceneObject& cams = g.world.createObject("Cams");
    for (const char* n : {"Cam0", "Cam1", "Cam2"}) {
        g.world.createObject(n, &cams.transform()).addComponent<VirtualCamera>();
    }
    SceneObject& o = g.world.createObject(name);
    // The row must be inactive while levelContainer is set, because it collects its cameras on
    // activation: the tests read its elements straight afterwards, before any frame has run.
    o.setActive(false);
    auto& row = o.addComponent<Row>();
    row.levelContainer = &cams;
    o.setActive(true);
    return row;
}

// Gives each camera object's own active flag in row order, so one comparison shows both which
// camera is on and that the others are off.
std::vector<bool> shown(const VCamRow& row) {
    std::vector<bool> out;
    for (const auto& e : row.elements) {
        out.push_back(e->activeSelf());
    }
    return out;
}

TEST(VCamRowTest, OnlyTheFirstIsOnArrowsStepWithoutWrapAndReturnStopsThem) {
    testing::GameWorld g;
    auto& row = cameraRow<VCamStages>(g);
    EXPECT_EQ(shown(row), (std::vector<bool>{true, false, false}));
    // The steps build on each other: each starts from the camera the one before left on, so they
    // cannot be reordered or dropped singly.
    const std::vector<std::pair<Key, std::vector<bool>>> steps = {
        {Key::LeftArrow, {true, false, false}},  // no wrap at the start
        {Key::RightArrow, {false, true, false}}, {Key::RightArrow, {false, false, true}},
        {Key::RightArrow, {false, false, true}},  // nor at the end
        {Key::LeftArrow, {false, true, false}},  {Key::Return, {false, true, false}},
        {Key::LeftArrow, {false, true, false}},  // ignored after Return
    };
    for (const auto& [key, expected] : steps) {
        g.script.press(key);
        g.run(2);
        EXPECT_EQ(shown(row), expected) << static_cast<int>(key);
    }
    // Both accessors must name the same element, one as an object and the other as its transform.
    EXPECT_EQ(row.CurrentElement()->name(), "Cam1");
    EXPECT_EQ(row.GetCurrentElement(), &row.CurrentElement()->transform());
}

TEST(VCamRowTest, SetCurrentCamShowsOnlyThatOneAndIgnoresNumbersOutsideTheRow) {
    testing::GameWorld g;
    auto& row = cameraRow<VCamContainer>(g);
    row.SetCurrentCam(2);
    EXPECT_EQ(shown(row), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row.currentIndex, 2);
    // Valid numbers are 0 to 2, so 3 is the first one past the end and -1 the first one before the
    // start. Neither may change the index or the cameras.
    row.SetCurrentCam(3);
    row.SetCurrentCam(-1);
    EXPECT_EQ(shown(row), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(row.currentIndex, 2);
    EXPECT_TRUE(g.world.log().contains("VCamContainer 'Row': no camera 3 among 3"));
}

// A staged level: a controller that never runs (only its state event is raised), three
// cameras and a stand-in enemy template.
class StagesTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The game world comes first because
    // the controller object and the camera row are created in it, and the templates' world
    // outlives the templates that point into it.
    testing::GameWorld g;
    World templates;
    Template shooter, archer, charger;
    SceneObject& controllerObject = g.world.createObject("Controller");
    GrabGameScreen* controller = nullptr;
    VCamContainer& cams = cameraRow<VCamContainer>(g, "Cams");
    MultiStageHandler* handler = nullptr;

    void SetUp() override {
        registerLevelTypes(g.types);
        templates.log().setConsole(false);
        templates.beginBuild();
        for (auto [t, name] :
             {std::pair{&shooter, "Shooter"}, {&archer, "Archer"}, {&charger, "Charger"}}) {
            SceneObject& root = templates.createObject(name);
            root.addComponent<StandInEnemySpawn>();
            t->setResourcePath(std::string("Enemies/") + name);
            t->setRoot(&root);
        }
        // Left inactive for the whole test, so stage changes come from the events raised by report
        // and not from the controller's own logic.
        controllerObject.setActive(false);
        controller = &controllerObject.addComponent<GrabGameScreen>();
        SceneObject& o = g.world.createObject("Stages");
        // Switched on once all references are set, so that the handler finds them on activation.
        o.setActive(false);
        handler = &o.addComponent<MultiStageHandler>();
        handler->gameManager = controller;
        handler->vcam = &cams;
        handler->pfEnemyShooterSpawn = &shooter;
        handler->pfEnemyArcherSpawn = &archer;
        handler->pfEnemyChargerSpawn = &charger;
        // With a single position the spawn point is certain, so a test can compare it exactly.
        handler->spawnPositionList = {{5, 0, 5}};
        o.setActive(true);
        g.run(1);
    }
    // The handler reacts inside the raise itself, so the tests can read its stage on the next line
    // without running a frame.
    void report(GrabGameScreen::State s) { controller->OnStateChanged.raise(controller, {s}); }
    // Template roots live in the other world, so this counts spawned copies alone.
    std::size_t enemies() { return g.world.findAll<StandInEnemySpawn>().size(); }
};

TEST_F(StagesTest, PlayMakesStageOneAndTheControlsStepThroughTheCameras) {
    EXPECT_EQ(handler->stage, Stage::None);
    report(GrabGameScreen::State::CountdownToStart);
    EXPECT_EQ(handler->stage, Stage::None);
    report(GrabGameScreen::State::GamePlaying);
    EXPECT_EQ(handler->stage, Stage::Stage_1);
    EXPECT_EQ(enemies(), 0u);  // no camera change, no enemy
    EXPECT_TRUE(g.world.log().contains("Starting next stage: Stage_1"));

    handler->OnPrevStage();  // already at the first
    EXPECT_EQ(handler->stage, Stage::Stage_1);
    handler->OnNextStage();
    EXPECT_TRUE(g.world.log().contains("Stage 2"));
    EXPECT_EQ(shown(cams), (std::vector<bool>{false, true, false}));
    handler->OnNextStage();
    handler->OnNextStage();  // already at the last
    EXPECT_EQ(handler->stage, Stage::Stage_3);
    // The third OnNextStage call must not repeat the last stage's step, so its message is logged
    // once.
    EXPECT_EQ(g.world.log().count("Stage 3"), 1u);
    EXPECT_EQ(shown(cams), (std::vector<bool>{false, false, true}));

    handler->OnPrevStage();
    handler->OnPrevStage();
    EXPECT_EQ(shown(cams), (std::vector<bool>{true, false, false}));
    // One enemy in all after the walk through stages 1, 2, 3, 2, 1. The assert also guards the [0]
    // below.
    ASSERT_EQ(enemies(), 1u);
    EXPECT_EQ(g.world.findAll<StandInEnemySpawn>()[0]->transform().position(), Vec3(5, 0, 5));
    EXPECT_TRUE(g.world.findAll<StandInEnemySpawn>()[0]->Spawned());

    // A second report of play runs the first stage's step again.
    report(GrabGameScreen::State::GamePlaying);
    EXPECT_EQ(enemies(), 2u);
}

TEST_F(StagesTest, EnemiesFollowTheOddsAndNoPositionsSpawnNothing) {
    std::map<std::string, int> seen;
    // SpawnEnemy is called directly, so neither stages nor cameras affect the count.
    for (int i = 0; i < 400; ++i) {
        handler->SpawnEnemy();
    }
    for (StandInEnemySpawn* e : g.world.findAll<StandInEnemySpawn>()) {
        ++seen[e->object().name()];
    }
    // 15 %, 50 %, 35 % of 400, well inside chance.
    EXPECT_NEAR(seen["Shooter"], 60, 30);
    // The standard deviations are about 7, 10 and 9.5, so each tolerance allows at least four of
    // them.
    EXPECT_NEAR(seen["Charger"], 200, 40);
    EXPECT_NEAR(seen["Archer"], 140, 40);

    handler->spawnPositionList.clear();
    handler->SpawnEnemy();
    // An exact 400 shows both that each earlier call spawned one enemy and that the call with an
    // empty list added none.
    EXPECT_EQ(enemies(), 400u);
    EXPECT_TRUE(g.world.log().contains(
        "MultiStageHandler 'Stages': no spawnPositionList; no enemy spawned"));
}

TEST(CameraFovTest, ClosesFourTimesTheFrameTimeOfTheGapOnTheVirtualCamera) {
    testing::GameWorld g;
    SceneObject& o = g.world.createObject("Cam");
    o.setActive(false);
    o.addComponent<VirtualCamera>().fieldOfView = 50;
    auto& fov = o.addComponent<CameraFov>();
    o.setActive(true);
    // The starting value is taken from the virtual camera on activation, before any frame runs.
    EXPECT_EQ(fov.fov, 50);
    fov.SetCameraFov(70);
    // The share closed is 4 * 0.1 = 0.4, so 50 moves by 0.4 * 20 to 58.
    g.run(1, 0.1f);
    EXPECT_NEAR(fov.fov, 58, 1e-4f);  // 40 % of the 20 degrees
    EXPECT_NEAR(o.getComponent<VirtualCamera>()->fieldOfView, 58, 1e-4f);
    g.run(1, 0.25f);  // a long frame closes the gap, never overshoots
    EXPECT_NEAR(fov.fov, 70, 1e-4f);

    // Without a virtual camera on the object, the plain camera is driven instead. The target is
    // narrower here: 40 + 0.4 * (30 - 40) = 36.
    SceneObject& plain = g.world.createObject("Plain");
    plain.setActive(false);
    plain.addComponent<Camera>().fieldOfView = 40;
    auto& onCamera = plain.addComponent<CameraFov>();
    plain.setActive(true);
    onCamera.SetCameraFov(30);
    g.run(1, 0.1f);
    EXPECT_NEAR(plain.getComponent<Camera>()->fieldOfView, 36, 1e-4f);
}

TEST(SequenceControllerTest, BuildUpThenBeamOrbitingTheOriginAndACycleOfFiveSeconds) {
    testing::GameWorld g;
    Material ground, beam;
    SceneObject& cameraObject = g.world.createObject("Camera");
    SceneObject& sparks = g.world.createObject("Sparks");
    SceneObject& lightning = g.world.createObject("Lightning");
    SceneObject& o = g.world.createObject("Sequence");
    // The light shares the controller's object, so it travels with the orbit.
    auto& light = o.addComponent<Light>();
    auto& s = o.addComponent<SequenceController>();
    s.GroundMat = &ground;
    s.BeamMat = &beam;
    s.LaserLight = &light;
    s.ParticleSystems = {&sparks};
    s.LightningParticles = &lightning;
    s.CameraTransform = &cameraObject;

    g.run(10, 0.02f);  // 0.2 s: SequenceVal 0.04, building up
    EXPECT_NEAR(s.SequenceVal, 0.04f, 1e-4f);
    EXPECT_NEAR(ground.getFloat("_Sequence"), 0.04f * -0.1f + 0.01f, 1e-5f);
    // The base 0.4 is how far 0.04 has come towards 0.1. The same 0.4 gives the lightning's x and
    // y scale, and 0.4 * 0.8 gives the light's 0.32.
    EXPECT_NEAR(beam.getFloat("_HeightMax"), std::pow(0.4f, 5.0f), 1e-5f);
    EXPECT_NEAR(light.intensity, 0.32f, 1e-4f);
    EXPECT_FALSE(sparks.activeSelf());
    EXPECT_EQ(lightning.transform().localScale(), Vec3(0.4f, 0.4f, 1));
    EXPECT_NEAR(o.transform().position().length(), 2.5f, 1e-4f);
    // A dot product of -1 means that forward points opposite to the direction out from the origin,
    // so the object faces the centre it circles.
    EXPECT_NEAR(dot(o.transform().forward(), o.transform().position().normalized()), -1, 1e-4f);

    g.run(40, 0.02f);  // SequenceVal 0.2: the beam
    // Fifty frames make 1 s, a fifth of the cycle. The beam phase uses another line than the
    // build-up: 0.2 * 1.09 - 0.09 = 0.128.
    EXPECT_NEAR(ground.getFloat("_Sequence"), 0.2f * 1.09f - 0.09f, 1e-4f);
    EXPECT_EQ(beam.getFloat("_HeightMax"), 1);
    // The intensity is checked as a band around 0.8, not as an exact value.
    EXPECT_NEAR(light.intensity, 0.8f, 0.071f);
    EXPECT_TRUE(sparks.activeSelf());
    // The camera object began at the origin, so its local position is the whole offset, here at
    // most about 0.032.
    EXPECT_LE(cameraObject.transform().localPosition().length(), 0.04f * 0.8f + 1e-5f);

    // 251 frames make 5.02 s, so the value has wrapped to about 0.004 and the sparks are off
    // again, as in the build-up.
    g.run(201, 0.02f);  // past the end of the cycle
    EXPECT_LT(s.SequenceVal, 0.02f);
    EXPECT_FALSE(sparks.activeSelf());
}

}  // namespace
}  // namespace altar
