#include <gtest/gtest.h>

#include <algorithm>

#include "level/marker.h"
#include "level/spawn_scene.h"
#include "platform/camera/camera_rig.h"
#include "platform/camera/virtual_camera.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace altar {
namespace {

using testing::SpawnScene;

constexpr float kEps = 1e-3f;

void expectNear(Vec3 actual, Vec3 expected, float eps = kEps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

bool listed(const SpawnedObjectManager& manager, const SceneObject& o) {
    return std::any_of(manager.spawnedBodies.begin(), manager.spawnedBodies.end(),
                       [&](const Handle<SceneObject>& h) { return h == &o; });
}

struct ScrollCase {
    const char* name;
    float maxDistance;
    float notches;   // per frame, for one second
    float expected;  // distance afterwards
};

TEST(Spawner, ScrollingMovesThePlacementAtScrollSpeedWithinItsLimits) {
    const ScrollCase cases[] = {
        {"one second away from the player", 100, 1, 12},
        {"never past the farthest distance", 10, 1, 10},
        {"never nearer than the nearest distance", 10, -1, 1},
        {"the size of the roll does not matter", 100, 3, 12},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnScene s;
        Spawner& spawner = s.addSpawner({&s.makeTemplate("Crate")});
        spawner.maxDistance = c.maxDistance;
        EXPECT_FLOAT_EQ(spawner.distance, 2);
        expectNear(spawner.currentPos, SpawnScene::kCameraPosition + Vec3{0, 0, 2});

        for (int frame = 0; frame < 50; ++frame) {
            s.g.script.scroll({0, c.notches}, frame);
        }
        s.g.run(50);  // one second at 0.02 s a frame
        EXPECT_NEAR(spawner.distance, c.expected, kEps);
        expectNear(spawner.currentPos, SpawnScene::kCameraPosition + Vec3{0, 0, c.expected});
    }
}

struct CycleCase {
    std::int32_t from;
    Key key;
    std::int32_t expected;
};

TEST(Spawner, VAndBCycleThroughTheTemplatesAndWrapAround) {
    const CycleCase cases[] = {
        {0, Key::V, 2},  // previous from the first is the last
        {2, Key::B, 0},  // next from the last is the first
        {1, Key::B, 2},
        {1, Key::V, 0},
    };
    for (const CycleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " with " << keyName(c.key));
        SpawnScene s;
        Template& a = s.makeTemplate("A");
        Template& b = s.makeTemplate("B");
        Template& d = s.makeTemplate("D");
        s.g.script.press(c.key);
        Spawner& spawner = s.holder.addComponent<Spawner>();
        spawner.cam = s.camera;
        spawner.objects = {&a, &b, &d};
        spawner.cycleIndex = c.from;
        s.g.run(3);

        EXPECT_EQ(spawner.cycleIndex, c.expected);
        ASSERT_EQ(spawner.outlinedObjects.size(), 3u);
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(spawner.outlinedObjects[i]->activeSelf(), i == c.expected) << "preview " << i;
        }
    }
}

TEST(Spawner, PreviewsAreOutlinedCopiesWithoutPhysicsThatFollowThePointer) {
    for (bool withRig : {false, true}) {
        SCOPED_TRACE(withRig ? "moved by the camera rig's notification" : "without a camera rig");
        SpawnScene s;
        if (withRig) {
            s.g.world.addService<CameraRig>(s.g.world);
        }
        Spawner& spawner = s.addSpawner({&s.makeTemplate("Crate"), &s.makeTemplate("Ball")});

        SceneObject* holder = s.g.world.findObject("OutlinedPlaceholders");
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(spawner.parent, holder);
        ASSERT_EQ(holder->childCount(), 2);
        EXPECT_EQ(holder->child(0)->name(), "Crate");
        EXPECT_EQ(holder->child(1)->name(), "Ball");
        EXPECT_TRUE(holder->child(0)->activeSelf());
        EXPECT_FALSE(holder->child(1)->activeSelf());
        for (int i = 0; i < 2; ++i) {
            const SceneObject& preview = *holder->child(i);
            EXPECT_TRUE(preview.getComponentsInChildren<Collider>(true).empty());
            EXPECT_TRUE(preview.getComponentsInChildren<RigidBody>(true).empty());
            const auto* mesh = preview.getComponent<MeshRenderer>();
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(mesh->sharedMaterial, &s.outline);
            EXPECT_FALSE(mesh->castShadows);
            const auto* marker = preview.getComponent<Marker>();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->lineMaterial, &s.lineMaterial);
        }
        // Nothing of the previews is in the physics world: only the ground is.
        EXPECT_EQ(s.g.physics.colliderCount(), 1u);

        // The camera moves (cut by the rig to a virtual camera, or moved by logic) and the
        // pointer moves: the previews follow within the same frame.
        const Vec3 moved{4, 5, -20};
        if (withRig) {
            SceneObject& shot = s.g.world.createObject("Shot");
            shot.transform().setPosition(moved);
            shot.addComponent<VirtualCamera>();
        } else {
            s.camera.transform().setPosition(moved);
        }
        const Vec2 pointer{100, 450};
        s.g.script.moveMouse(pointer);
        s.g.run(1);
        expectNear(s.camera.transform().position(), moved);
        const Vec3 expected = s.camera.screenToWorldPoint(pointer, 2);
        expectNear(spawner.currentPos, expected);
        expectNear(holder->transform().position(), expected);
        // Turned to face along the camera's position laid flat.
        expectNear(holder->transform().forward(), Vec3{4, 0, -20}.normalized());
    }
}

TEST(Spawner, ReleasingTheButtonPlacesAFrozenCopyThatBouncesInFromNothing) {
    SpawnScene s;
    auto& audio = s.addAudio();
    Template& puff = s.makeTemplate("Puff", Vec3::one(), false);
    Spawner& spawner = s.addSpawner({&s.makeTemplate("Crate", {2, 2, 2})});
    spawner.spawnParticle = &puff;

    s.g.script.mouseDown(0);
    s.g.run(1);
    s.g.script.mouseUp(0);
    s.g.run(1, 0.01f);
    SceneObject* crate = s.g.world.findObject("Crate");
    ASSERT_NE(crate, nullptr);
    expectNear(crate->transform().position(), SpawnScene::kCameraPosition + Vec3{0, 0, 2});
    EXPECT_TRUE(listed(s.manager, *crate));
    EXPECT_TRUE(crate->getComponent<RigidBody>()->isKinematic);
    EXPECT_TRUE(crate->getComponent<Collider>()->isTrigger);
    EXPECT_EQ(audio.calls, std::vector<std::string>{"forward"});
    SceneObject* effect = s.g.world.findObject("Puff");
    ASSERT_NE(effect, nullptr);
    expectNear(effect->transform().position(), crate->transform().position());

    // Grows from 0 to its own scale over 0.25 s, reaching full size early and dipping back
    // (the bounce) before it settles; never larger than its own scale.
    std::vector<float> sizes{crate->transform().localScale().x};
    for (int frame = 0; frame < 25; ++frame) {
        s.g.run(1, 0.01f);
        sizes.push_back(crate->transform().localScale().x);
    }
    EXPECT_NEAR(sizes.front(), 0, kEps);
    EXPECT_FLOAT_EQ(sizes.back(), 2);
    EXPECT_LT(sizes[sizes.size() - 2], 2);  // still moving just before 0.25 s
    const auto nearFull =
        std::find_if(sizes.begin(), sizes.end(), [](float v) { return v > 1.9f; });
    ASSERT_LT(nearFull - sizes.begin(), 13);  // within the first half
    EXPECT_LT(*std::min_element(nearFull, sizes.end()), 1.6f);
    EXPECT_LE(*std::max_element(sizes.begin(), sizes.end()), 2 + kEps);
    // Frozen, it floats where it was placed.
    expectNear(crate->transform().position(), SpawnScene::kCameraPosition + Vec3{0, 0, 2});

    s.g.runSeconds(3);
    EXPECT_EQ(s.g.world.findObject("Puff"), nullptr);
    EXPECT_NE(s.g.world.findObject("Crate"), nullptr);
}

TEST(Spawner, ReleasingWithLeftShiftOrLeftAltHeldPlacesNothing) {
    for (Key held : {Key::LeftShift, Key::LeftAlt}) {
        SCOPED_TRACE(keyName(held));
        SpawnScene s;
        auto& audio = s.addAudio();
        s.addSpawner({&s.makeTemplate("Crate")});
        s.release({held});
        EXPECT_EQ(s.rootsNamed("Crate"), 0);
        EXPECT_TRUE(s.manager.spawnedBodies.empty());
        EXPECT_TRUE(audio.calls.empty());
    }
}

struct RemoveCase {
    const char* name;
    bool registered;
    bool withDespawnEffect;
};

TEST(Spawner, LeftShiftRemovesOnlyListedObjectsUnderThePointer) {
    const RemoveCase cases[] = {
        {"listed, with an effect", true, true},
        {"listed, without an effect: no effect and no sound", true, false},
        {"not listed: nothing happens", false, true},
    };
    for (const RemoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpawnScene s;
        auto& audio = s.addAudio();
        Template& poof = s.makeTemplate("Poof", Vec3::one(), false);
        // Straight ahead of the camera, where the pointer in the middle of the screen aims.
        SceneObject& target = s.placeCube("Target", {0, 2, 5});
        Handle<SceneObject> alive(target);
        std::vector<Handle<SceneObject>> already;
        if (c.registered) {
            already.emplace_back(target);
        }
        Spawner& spawner = s.addSpawner({&s.makeTemplate("Crate")}, already);
        if (c.withDespawnEffect) {
            spawner.despawnParticle = &poof;
        }

        s.release({Key::LeftShift});
        EXPECT_EQ(s.rootsNamed("Crate"), 0);  // a removal never places
        EXPECT_FALSE(listed(s.manager, target));
        if (!c.registered) {
            s.g.runSeconds(0.5f);
            ASSERT_TRUE(alive);
            EXPECT_EQ(target.transform().localScale(), Vec3::one());
            EXPECT_EQ(s.rootsNamed("Poof"), 0);
            EXPECT_TRUE(audio.calls.empty());
            continue;
        }
        s.g.runSeconds(0.1f);
        EXPECT_FALSE(alive);
        SceneObject* effect = s.g.world.findObject("Poof");
        EXPECT_EQ(effect != nullptr, c.withDespawnEffect);
        if (effect != nullptr) {
            // At the preview, not where the ray hit.
            expectNear(effect->transform().position(), spawner.currentPos);
        }
        EXPECT_EQ(audio.calls, c.withDespawnEffect ? std::vector<std::string>{"reverse"}
                                                   : std::vector<std::string>{});
    }
}

TEST(Spawner, WithNoTemplatesItShowsAndPlacesNothingAndSaysSoOnce) {
    SpawnScene s;
    Spawner& spawner = s.addSpawner({});
    s.release();
    s.g.script.press(Key::B);
    s.g.run(2);
    s.g.script.press(Key::V);
    s.g.run(2);

    EXPECT_EQ(s.g.world.findObject("OutlinedPlaceholders")->childCount(), 0);
    EXPECT_TRUE(s.manager.spawnedBodies.empty());
    EXPECT_EQ(spawner.cycleIndex, 0);
    EXPECT_EQ(s.g.world.log().count("Spawner on 'Spawning' has nothing to spawn at cycleIndex 0"),
              1u);
}

TEST(Spawner, AReleaseOverInterfaceThatCatchesThePointerNeitherPlacesNorRemoves) {
    SpawnScene s;
    SceneObject& canvas = s.g.world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto element = [&](const std::string& name, float x) -> Image& {
        SceneObject& o = s.g.world.createObject(name, &canvas.transform());
        auto& rect = o.addComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        rect.anchoredPosition = {x, -250};
        rect.sizeDelta = {100, 100};
        return o.addComponent<Image>();
    };
    int clicks = 0;
    element("Next", 350).object().addComponent<Button>().addListener([&] { ++clicks; });
    element("PopupPanel", 550);                   // a popup's empty area
    element("Label", 150).raycastTarget = false;  // drawn, but lets the pointer through
    s.addSpawner({&s.makeTemplate("Crate")});

    s.g.script.moveMouse({400, 300});  // over the button
    s.release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(s.rootsNamed("Crate"), 0);

    s.g.script.moveMouse({600, 300});  // over the panel
    s.release();
    EXPECT_EQ(s.rootsNamed("Crate"), 0);

    s.g.script.moveMouse({200, 300});  // over the see-through label: the world's
    s.release();
    ASSERT_EQ(s.rootsNamed("Crate"), 1);

    // Nor does a remove over the panel take away what lies behind it.
    s.g.script.moveMouse({600, 300});
    s.release({Key::LeftShift});
    EXPECT_EQ(s.rootsNamed("Crate"), 1);

    // A press begun on the button and let go over the world is still the button's: a bag
    // cell dragged out to place its own item must not place the spawner's as well.
    s.g.script.moveMouse({400, 300});
    s.g.script.mouseDown(0);
    s.g.run(1);
    s.g.script.moveMouse({800, 400});
    s.g.run(1);
    s.g.script.mouseUp(0);
    s.g.run(2);
    EXPECT_EQ(s.rootsNamed("Crate"), 1);
    EXPECT_EQ(clicks, 1);
}

// A tap on a touch screen moves the pointer, presses and releases in one frame: the copy
// lands under the finger, not where the pointer was at the last camera update.
TEST(Spawner, ATapPlacesWhereItLandsEvenWhenThePointerMovedInThatFrame) {
    SpawnScene s;
    s.addSpawner({&s.makeTemplate("Crate")});
    s.g.script.moveMouse(SpawnScene::kMiddle);
    s.g.run(2);

    const Vec2 tapAt{650, 180};
    s.g.script.moveMouse(tapAt);
    s.g.script.mouseDown(0);
    s.g.script.mouseUp(0);
    s.g.run(1, 0.01f);
    SceneObject* crate = s.g.world.findObject("Crate");
    ASSERT_NE(crate, nullptr);
    expectNear(crate->transform().position(), s.camera.screenToWorldPoint(tapAt, 2));
}

}  // namespace
}  // namespace altar
