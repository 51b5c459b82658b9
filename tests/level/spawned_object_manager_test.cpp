/*
 * Checks how the spawned object manager freezes, releases and removes the objects in its list.
 * Objects are handed straight to AddObject, with no spawner in play, and a scripted Space press
 * flips the mode for the whole list. The tests then read the outcome from bodies, colliders, image
 * opacities, recorded audio calls or the list itself. State carries over from frame to frame, so
 * the order of adding, toggling and running matters.
 */
#include <gtest/gtest.h>

#include "level/spawn_scene.h"
#include "platform/physics/collider.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {
namespace {

using testing::RecordingAudio;
using testing::SpawnScene;

// The manager with its two mode images and key label, started by one frame.
struct ManagedScene : SpawnScene {
    // These initialisers can use g because the SpawnScene base is fully built before them.
    Image& playImage = g.world.createObject("Play").addComponent<Image>();
    Image& pauseImage = g.world.createObject("Pause").addComponent<Image>();
    Text& keyText = g.world.createObject("Key").addComponent<Text>();

    // The references are set before the first frame, so the manager has them when it starts. Both
    // colours begin opaque, so a later alpha of 0.3 has to come from the manager.
    ManagedScene() {
        playImage.color = Color(0.2f, 0.8f, 0.2f, 1);
        pauseImage.color = Color(0.8f, 0.2f, 0.2f, 1);
        manager.playImage = playImage;
        manager.pauseImage = pauseImage;
        manager.kinematicKeyText = keyText;
        g.run(1);
    }

    // A cube whose second collider sits on a child, so descendants count too.
    SceneObject& cubeWithChild(const std::string& name, Vec3 position) {
        SceneObject& o = placeCube(name, position);
        // The part has a collider but no body, so a check on this cube covers two colliders and
        // one body.
        SceneObject& part = g.world.createObject("Part", &o.transform());
        part.transform().setLocalPosition({0, 0, 1});
        part.addComponent<BoxCollider>();
        return o;
    }

    // Two frames let the scripted press take effect before the caller looks. The mode flips on
    // each call, so a second call goes back to the first mode.
    void toggle() {
        g.script.press(Key::Space);
        g.run(2);
    }
};

// Frozen means kinematic bodies and trigger colliders together; live means neither. An object
// without bodies or colliders would pass with nothing checked, so pass one that has both.
void expectFrozen(const SceneObject& o, bool frozen) {
    for (const RigidBody* body : o.getComponentsInChildren<RigidBody>(true)) {
        EXPECT_EQ(body->isKinematic, frozen) << o.name();
    }
    for (const Collider* collider : o.getComponentsInChildren<Collider>(true)) {
        EXPECT_EQ(collider->isTrigger, frozen) << collider->object().name();
    }
}

TEST(SpawnedObjectManager, StartsFrozenWithThePauseImageLitAndTheKeyNamed) {
    ManagedScene s;
    SceneObject& cube = s.cubeWithChild("Cube", {0, 3, 0});
    // The manager has already had its first frame, so AddObject itself must freeze the newcomer.
    s.manager.AddObject(cube);

    EXPECT_EQ(s.keyText.text, "SPACE");
    EXPECT_FLOAT_EQ(s.pauseImage.color.a, 1);
    EXPECT_FLOAT_EQ(s.playImage.color.a, 0.3f);
    EXPECT_FLOAT_EQ(s.playImage.color.g, 0.8f);  // only the opacity changes
    expectFrozen(cube, true);
    s.g.runSeconds(1);
    EXPECT_FLOAT_EQ(cube.transform().position().y, 3);  // floats where it was put
}

TEST(SpawnedObjectManager, SpaceReleasesEveryObjectOntoTheGroundAndFreezesThemAgain) {
    ManagedScene s;
    auto& audio = s.addAudio();
    SceneObject& a = s.cubeWithChild("A", {-3, 3, 0});
    SceneObject& b = s.placeCube("B", {3, 5, 0});
    s.manager.AddObject(a);
    s.manager.AddObject(b);

    s.toggle();
    EXPECT_FALSE(s.manager.isKinematic);
    expectFrozen(a, false);
    expectFrozen(b, false);
    EXPECT_FLOAT_EQ(s.playImage.color.a, 1);
    EXPECT_FLOAT_EQ(s.pauseImage.color.a, 0.3f);
    // Comparing the whole list also shows that adding the two objects made no audio call.
    EXPECT_EQ(audio.calls, std::vector<std::string>{"no lowpass"});
    s.g.runSeconds(2);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);  // resting on the ground
    EXPECT_LT(a.transform().position().y, 1.0f);

    s.toggle();
    EXPECT_TRUE(s.manager.isKinematic);
    expectFrozen(a, true);
    expectFrozen(b, true);
    EXPECT_FLOAT_EQ(s.playImage.color.a, 0.3f);
    EXPECT_FLOAT_EQ(s.pauseImage.color.a, 1);
    EXPECT_EQ(audio.calls, (std::vector<std::string>{"no lowpass", "lowpass"}));
    // Sampled after the second freeze and compared exactly, so any drift in the next second fails.
    const Vec3 held = b.transform().position();
    s.g.runSeconds(1);
    EXPECT_EQ(b.transform().position(), held);
}

TEST(SpawnedObjectManager, AnObjectAddedWhileLiveFallsAtOnce) {
    ManagedScene s;
    // Switched while the list is still empty: AddObject has to follow the current mode, not freeze
    // by default.
    s.toggle();
    SceneObject& cube = s.placeCube("Cube", {0, 3, 0});
    s.manager.AddObject(cube);
    expectFrozen(cube, false);
    s.g.runSeconds(0.5f);
    EXPECT_LT(cube.transform().position().y, 2.5f);
}

TEST(SpawnedObjectManager, CheckAndDestroyObjectShrinksAwayOnlyListedObjects) {
    ManagedScene s;
    SceneObject& listed = s.placeCube("Listed", {0, 3, 0});
    SceneObject& stranger = s.placeCube("Stranger", {2, 3, 0});
    s.manager.AddObject(listed);
    // The handles turn false once their object is destroyed, when the plain references may no
    // longer be used.
    Handle<SceneObject> listedAlive(listed);
    Handle<SceneObject> strangerAlive(stranger);

    EXPECT_FALSE(s.manager.CheckAndDestroyObject(stranger));
    EXPECT_TRUE(s.manager.CheckAndDestroyObject(listed));
    // The list entry goes at once, while the object itself lives on until the shrinking ends.
    EXPECT_TRUE(s.manager.spawnedBodies.empty());
    EXPECT_TRUE(listedAlive);  // still there, shrinking
    s.g.run(4);                // 0.08 s
    ASSERT_TRUE(listedAlive);
    EXPECT_LT(listed.transform().localScale().x, 1);
    s.g.run(2);  // past 0.1 s
    EXPECT_FALSE(listedAlive);
    EXPECT_FALSE(s.manager.CheckAndDestroyObject(stranger));  // asking twice changes nothing

    s.g.runSeconds(0.5f);
    ASSERT_TRUE(strangerAlive);
    EXPECT_EQ(stranger.transform().localScale(), Vec3::one());
    expectFrozen(stranger, false);  // never touched: a plain falling body
}

TEST(SpawnedObjectManager, AnObjectDestroyedOtherwiseIsSkippedAtTheNextSwitch) {
    ManagedScene s;
    SceneObject& gone = s.placeCube("Gone", {-2, 3, 0});
    SceneObject& kept = s.placeCube("Kept", {2, 3, 0});
    s.manager.AddObject(gone);
    s.manager.AddObject(kept);
    // Destroyed through the world, so the manager is not told and still has the entry until the
    // switch.
    s.g.world.destroy(gone);
    s.g.run(1);

    s.toggle();
    // Asserted, not just expected, because front() below needs a non-empty list.
    ASSERT_EQ(s.manager.spawnedBodies.size(), 1u);
    EXPECT_EQ(s.manager.spawnedBodies.front(), &kept);
    expectFrozen(kept, false);
}

// A level's sounds live on its template, which the scene's file cannot name: an empty
// reference takes the scene's one controller at start, and never guesses between several.
TEST(SpawnedObjectManager, AnEmptyAudioReferenceTakesTheScenesOneControllerAtStart) {
    struct Case {
        int controllers;
        bool presetToSecond;
        int expectedIndex;  // -1: none
    };
    for (const Case c :
         {Case{0, false, -1}, Case{1, false, 0}, Case{2, false, -1}, Case{2, true, 1}}) {
        // ManagedScene would not do here: its constructor runs the first frame, which would start
        // the manager before the controllers exist.
        SpawnScene s;
        std::vector<RecordingAudio*> audio;
        for (int i = 0; i < c.controllers; ++i) {
            audio.push_back(&s.g.world.createObject("Audio" + std::to_string(i))
                                 .addComponent<RecordingAudio>());
        }
        if (c.presetToSecond) {
            s.manager.audioController = audio[1];
        }
        s.g.run(1);
        AudioController* expected = c.expectedIndex < 0 ? nullptr : audio[c.expectedIndex];
        EXPECT_EQ(s.manager.audioController.get(), expected) << c.controllers;
        // The message is due just for two controllers with no preset; a preset reference settles
        // the choice and keeps the log quiet.
        EXPECT_EQ(s.g.world.log().count("SpawnedObjectManager 'Spawning': 2 AudioControllers in "
                                        "the scene; none is used for the sounds"),
                  c.controllers == 2 && !c.presetToSecond ? 1 : 0)
            << c.controllers;
    }
}

}  // namespace
}  // namespace altar
