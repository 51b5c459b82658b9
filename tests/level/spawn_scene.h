#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/audio_controller.h"
#include "level/spawn_types.h"
#include "level/spawned_object_manager.h"
#include "level/spawner.h"
#include "platform/camera/camera.h"
#include "platform/content/template.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform_types.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/game_world.h"

namespace altar::testing {

// Writes down which of its operations were called, and with which clip list.
class RecordingAudio : public AudioController {
  public:
    std::vector<std::string> calls;

    void PlayRandomClip(const std::vector<const AudioClip*>& clips) override {
        calls.push_back(&clips == &forwardNoteClips   ? "forward"
                        : &clips == &reverseNoteClips ? "reverse"
                                                      : "other");
    }
    void LowpassAudio() override { calls.push_back("lowpass"); }
    void RemoveLowpassEffect() override { calls.push_back("no lowpass"); }
};

// A play area for the spawner: a camera at (0, 2, -10) looking along +z, so the pointer in
// the middle of the 800x600 screen aims straight ahead at height 2; a ground whose top is at
// height 0; and an object carrying the spawned object manager and (once `addSpawner` runs)
// the spawner. Templates are built in a world of their own where nothing runs, as the asset
// library builds them.
struct SpawnScene {
    static constexpr Vec2 kScreen{800, 600};
    static constexpr Vec2 kMiddle{400, 300};
    static constexpr Vec3 kCameraPosition{0, 2, -10};

    World prototypes;
    std::vector<std::unique_ptr<Template>> templates;
    Material outline;
    Material lineMaterial;
    GameWorld g;
    Camera& camera;
    SceneObject& ground;
    SceneObject& holder;
    SpawnedObjectManager& manager;
    Spawner* spawner = nullptr;

    SpawnScene()
        : camera(g.world.createObject("Main Camera").addComponent<Camera>()),
          ground(g.world.createObject("Ground")),
          holder(g.world.createObject("Spawning")),
          manager(holder.addComponent<SpawnedObjectManager>()) {
        prototypes.beginBuild();  // template trees are never created or started
        registerPlatformTypes(g.types);
        registerSpawnTypes(g.types);
        g.cameras.setScreenSize(kScreen);
        g.ui.setScreenSize(kScreen);
        camera.transform().setPosition(kCameraPosition);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {40, 1, 40};
        g.script.moveMouse(kMiddle);
    }

    // A unit cube with a mesh, a box collider and (unless told otherwise) a rigid body.
    Template& makeTemplate(const std::string& name, Vec3 scale = Vec3::one(), bool body = true) {
        SceneObject& root = prototypes.createObject(name);
        root.transform().setLocalScale(scale);
        root.addComponent<MeshRenderer>();
        root.addComponent<BoxCollider>();
        if (body) {
            root.addComponent<RigidBody>();
        }
        templates.push_back(std::make_unique<Template>());
        templates.back()->setResourcePath("Spawn/" + name);
        templates.back()->setRoot(&root);
        return *templates.back();
    }

    // A cube in the scene itself, as a designer would place one.
    SceneObject& placeCube(const std::string& name, Vec3 position) {
        SceneObject& o = g.world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>();
        o.addComponent<RigidBody>();
        return o;
    }

    RecordingAudio& addAudio() {
        auto& audio = g.world.createObject("Audio").addComponent<RecordingAudio>();
        manager.audioController = audio;
        return audio;
    }

    // The spawner with the given templates, started and placed by one frame.
    Spawner& addSpawner(std::vector<const Template*> objects,
                        std::vector<Handle<SceneObject>> alreadyInScene = {}) {
        spawner = &holder.addComponent<Spawner>();
        spawner->cam = camera;
        spawner->objects = std::move(objects);
        spawner->objectsAlreadyInScene = std::move(alreadyInScene);
        spawner->outlineMaterial = &outline;
        spawner->lineRendererMaterial = &lineMaterial;
        g.run(1);
        return *spawner;
    }

    // Left button pressed in one frame and released in the next, with `held` down throughout.
    void release(std::vector<Key> held = {}) {
        for (Key k : held) {
            g.script.keyDown(k);
        }
        g.script.mouseDown(0);
        g.run(1);
        g.script.mouseUp(0);
        g.run(1);
        for (Key k : held) {
            g.script.keyUp(k);
        }
        g.run(1);
    }

    // Root objects of the active scene with that name.
    int rootsNamed(const std::string& name) const {
        int n = 0;
        for (const auto& root : g.world.activeScene().roots()) {
            if (!root->isDestroyed() && root->name() == name) {
                ++n;
            }
        }
        return n;
    }
};

}  // namespace altar::testing
