/*
 * Checks the state of the render components without drawing: material sharing and copying,
 * properties by name or id, animator states, particles and line points. Each test gets its own
 * World from the fixture, and where time matters it passes through world.step. The steps are 0.125
 * or 0.25 seconds, which add up without rounding error, so a clip or effect ends exactly on the
 * step that reaches its length.
 */
#include <gtest/gtest.h>

#include "platform/render/animator.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/primitive.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// A fresh world for each test. Its log stays off the console but still records, since a test
// searches it for a warning.
class ModelsTest : public ::testing::Test {
  protected:
    ModelsTest() { world.log().setConsole(false); }
    World world;
};

TEST_F(ModelsTest, SharedMaterialChangesReachEveryUserButAnInstanceIsPrivate) {
    Material shared;
    shared.setResourcePath("Materials/Wood");
    shared.color = Color{0.5f, 0.3f, 0.1f, 1};
    auto& a = *createPrimitive(world, PrimitiveMesh::Cube).getComponent<MeshRenderer>();
    auto& b = *createPrimitive(world, PrimitiveMesh::Sphere).getComponent<MeshRenderer>();
    a.sharedMaterial = &shared;
    b.sharedMaterial = &shared;

    // The first material() call copies the shared material for this renderer, and later calls
    // return that same copy. Don't use the reference once sharedMaterial has changed, because the
    // copy is dropped then.
    Material& own = a.material();
    EXPECT_NE(&own, &shared);
    EXPECT_EQ(own.resourcePath(), "Materials/Wood (Instance)");
    EXPECT_EQ(&a.material(), &own);  // made once
    own.color = Color{1, 0, 0, 1};
    EXPECT_EQ(a.materialColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(b.materialColor(), shared.color);

    // Writing through the shared reference changes every user still on it.
    const Material* authored = &shared;
    // setColor can be called on a const Material, so even a renderer's pointer to const reaches
    // the shared colour. The first renderer stays red because it draws its own copy.
    authored->setColor("_Color", Color{0, 0, 1, 1});
    EXPECT_EQ(b.materialColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(a.materialColor(), Color(1, 0, 0, 1));

    // Pointing the renderer at another shared material drops the stale copy.
    Material other;
    other.color = Color{0, 1, 0, 1};
    a.sharedMaterial = &other;
    // A copy counts only for the shared material it was made from. After the switch the renderer
    // draws the shared one directly, until material() makes a new copy of it.
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.drawnMaterial(), &other);
    EXPECT_EQ(a.material().color, Color(0, 1, 0, 1));
    EXPECT_NE(&a.material(), &other);
}

TEST_F(ModelsTest, MaterialPropertiesByNameOrId) {
    Material m;
    m.floats.push_back({"_Sequence", 0.25f});
    const auto sequence = Material::propertyToId("_Sequence");
    EXPECT_EQ(sequence, Material::propertyToId("_Sequence"));
    EXPECT_NE(sequence, Material::propertyToId("_HeightMax"));
    // An entry authored by name is found through its id, and setting it by id changes that entry
    // in place, so the list still has one element.
    EXPECT_FLOAT_EQ(m.getFloat(sequence), 0.25f);
    m.setFloat(sequence, 0.75f);
    EXPECT_FLOAT_EQ(m.getFloat("_Sequence"), 0.75f);
    EXPECT_EQ(m.floats.size(), 1u);

    // A property met only by id keeps its value under that id.
    const auto height = Material::propertyToId("_HeightMax");
    // A float that was never set reads as 0 and is no error.
    EXPECT_FLOAT_EQ(m.getFloat(height), 0);
    m.setFloat(height, 3);
    EXPECT_FLOAT_EQ(m.getFloat(height), 3);
    m.setFloat("_DissolveAmount", 1);
    EXPECT_TRUE(m.hasProperty("_DissolveAmount"));
    EXPECT_FALSE(m.hasProperty("_Missing"));

    m.setColor("_EmissionColor", Color{1, 1, 0, 1});
    EXPECT_EQ(m.getColor("_EmissionColor"), Color(1, 1, 0, 1));
    EXPECT_EQ(m.getColor("_Missing"), Color::clear());
    // The name _Color reaches the color field itself, so writing by name and writing the field
    // change the same value.
    m.setColor("_Color", Color{0.2f, 0.2f, 0.2f, 1});
    EXPECT_EQ(m.color, Color(0.2f, 0.2f, 0.2f, 1));

    // The clone owns its values: the 9 written into it leaves the original's 3 alone.
    const auto copy = m.clone();
    copy->setFloat(height, 9);
    EXPECT_FLOAT_EQ(copy->getFloat("_DissolveAmount"), 1);
    EXPECT_FLOAT_EQ(m.getFloat(height), 3);
}

class AnimatorTest : public ModelsTest {
  protected:
    // Built the way content builds it: fields set before the creation steps run.
    Animator& makeAnimator() {
        world.beginBuild();
        auto& o = world.createObject("Popup");
        auto& a = o.addComponent<Animator>();
        a.clips = {{"Idle", 1, true},
                   {"Close", 0.5f, false},
                   {"Open", 0.25f, false},
                   {"OpenFail", 0.375f, false}};
        a.defaultState = "Idle";
        // Each transition holds a parameter, the value it must take and the state to enter. Open
        // has one for true and one for false, so setBool can move either way. OpenFail has none
        // and is reached only by its own name.
        a.transitions = {{"Shut", true, "Close"}, {"Open", true, "Open"}, {"Open", false, "Close"}};
        world.endBuild();
        world.createTree(o);
        return a;
    }
};

TEST_F(AnimatorTest, PlayedStateLastsItsClipLengthThenReturnsToDefault) {
    Animator& a = makeAnimator();
    EXPECT_EQ(a.currentState(), "Idle");
    std::vector<std::string> finished;
    a.onStateFinished.add(
        [&](Animator*, const AnimatorStateEventArgs& e) { finished.push_back(e.state); });

    a.play("Close");
    // Close lasts 0.5 seconds. Three steps of 0.125 make 0.375, which is 0.75 of the clip, and the
    // fourth step ends it.
    for (int i = 0; i < 3; ++i) {
        world.step(0.125f);
        EXPECT_TRUE(a.isPlaying("Close")) << i;
    }
    EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
    world.step(0.125f);
    EXPECT_FALSE(a.isPlaying("Close"));
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_TRUE(a.isPlaying("Idle"));
    // Going back to Idle raises no event of its own, so the list holds the played state once.
    EXPECT_EQ(finished, std::vector<std::string>{"Close"});

    // Scaled time: a paused game holds the state, and so does a disabled animator.
    a.play("Close");
    world.setTimeScale(0);
    world.step(0.25f);
    EXPECT_TRUE(a.isPlaying("Close"));
    world.setTimeScale(1);
    a.setEnabled(false);
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_TRUE(a.isPlaying("Close"));
    a.setEnabled(true);
    // The paused and disabled steps added nothing, so the clip needs its full 0.5 seconds from
    // here, which these two steps give.
    world.step(0.25f);
    world.step(0.25f);
    EXPECT_EQ(a.currentState(), "Idle");

    // Playing again restarts from the beginning.
    a.play("Close");
    world.step(0.25f);
    a.play("Close");
    world.step(0.25f);
    // By now 0.5 seconds have passed since the first play, enough to end the clip, but only 0.25
    // since the second.
    EXPECT_TRUE(a.isPlaying("Close"));
}

TEST_F(AnimatorTest, TriggersAndBooleansMoveThroughTransitions) {
    Animator& a = makeAnimator();
    // The move happens inside setTrigger, with no step needed, and uses the trigger up.
    a.setTrigger("Shut");  // authored transition
    EXPECT_EQ(a.currentState(), "Close");
    EXPECT_FALSE(a.isTriggerSet("Shut"));

    a.setTrigger("OpenFail");  // no transition: the state of that name
    EXPECT_EQ(a.currentState(), "OpenFail");

    a.setTrigger("Wave");  // nothing to move to: stays set until reset
    EXPECT_TRUE(a.isTriggerSet("Wave"));
    a.resetTrigger("Wave");
    EXPECT_FALSE(a.isTriggerSet("Wave"));

    a.setBool("Open", true);
    EXPECT_EQ(a.currentState(), "Open");
    EXPECT_TRUE(a.getBool("Open"));
    world.step(0.125f);
    // Open lasts 0.25 seconds. A restart here, at 0.125, would leave it still playing after the
    // next step instead of back in Idle.
    a.setBool("Open", true);  // no change: no restart
    world.step(0.125f);
    EXPECT_EQ(a.currentState(), "Idle");
    // The parameter stayed true after the clip ended, so false is a real change and takes the
    // transition to Close.
    a.setBool("Open", false);
    EXPECT_EQ(a.currentState(), "Close");

    a.setFloat("Speed", 2.5f);
    a.setInteger("Lives", 3);
    EXPECT_FLOAT_EQ(a.getFloat("Speed"), 2.5f);
    EXPECT_EQ(a.getInteger("Lives"), 3);
}

TEST_F(AnimatorTest, UnknownStateIsReportedAndIgnored) {
    Animator& a = makeAnimator();
    a.play("Dance");
    EXPECT_EQ(a.currentState(), "Idle");
    EXPECT_TRUE(
        world.log().contains(LogLevel::Warning, "Animator on \"Popup\": no state \"Dance\""));
}

TEST_F(ModelsTest, ParticleEffectPlaysStopsAndHides) {
    auto& o = world.createObject("Sparks");
    auto& fx = o.addComponent<ParticleEffect>();  // playOnAwake: already running
    EXPECT_TRUE(fx.isPlaying());
    // The effect is already running when these are set, and they still take hold: six particles at
    // 0.25 seconds and the end at 0.5.
    fx.duration = 0.5f;
    fx.lifetime = 0.5f;
    fx.particleCount = 6;
    world.step(0.25f);
    const auto parts = fx.particles();
    ASSERT_EQ(parts.size(), 6u);
    for (const auto& p : parts) {
        // After 0.25 seconds a particle is startSpeed * 0.25 away from the object, which stands at
        // the origin, and it has begun to fade.
        EXPECT_NEAR(distance(p.position, Vec3{}), fx.startSpeed * 0.25f, 1e-4f);
        EXPECT_LT(p.color.a, 1);
    }
    world.step(0.25f);
    EXPECT_FALSE(fx.isPlaying());
    EXPECT_TRUE(fx.particles().empty());

    fx.play();
    world.step(0.25f);
    fx.play();  // restarts
    EXPECT_FLOAT_EQ(fx.elapsed(), 0);
    // Without loop the effect would end at 0.5 seconds; the four steps run it for a whole second.
    fx.loop = true;
    for (int i = 0; i < 4; ++i) {
        world.step(0.25f);
    }
    EXPECT_TRUE(fx.isPlaying());
    fx.stop();
    EXPECT_TRUE(fx.particles().empty());

    fx.play();
    fx.setShown(false);
    EXPECT_FALSE(fx.isShown());
    EXPECT_FALSE(fx.isPlaying());
    fx.setShown(true);  // shown again: plays on awake
    EXPECT_TRUE(fx.isPlaying());
}

TEST_F(ModelsTest, LinePointsInLocalSpaceFollowTheObject) {
    auto& o = world.createObject("Marker");
    o.transform().setPosition({0, 2, 0});
    auto& line = o.addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(0, {0, 0, 0});
    line.setPosition(1, {0, -2, 0});
    line.setPosition(5, {9, 9, 9});  // out of range: ignored
    // In world space the points are used as they are, whatever the object's position. In local
    // space the object's y of 2 is added, so the same point moves from -2 to 0.
    EXPECT_EQ(line.worldPositions()[1], Vec3(0, -2, 0));
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[0], Vec3(0, 2, 0));
    EXPECT_EQ(line.worldPositions()[1], Vec3(0, 0, 0));
    // Reading out of range gives a zero vector, just as writing out of range does nothing.
    EXPECT_EQ(line.getPosition(7), Vec3());
}

}  // namespace
}  // namespace altar
