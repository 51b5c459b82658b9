#pragma once

#include <vector>

#include "level/audio_controller.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/input/key.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace altar {

class SceneObject;

// Keeps the physical objects the spawner placed (and the designer's ones handed over at
// start) and switches all of them between frozen (kinematic bodies, trigger colliders: they
// float where they were placed) and live physics with one key. Two images show the mode.
class SpawnedObjectManager : public Component {
  public:
    static constexpr float kInactiveImageAlpha = 0.3f;
    static constexpr float kActiveImageAlpha = 1.0f;
    static constexpr float kRemoveSeconds = 0.1f;

    Key kinematicActivateKey = Key::Space;
    Handle<Text> kinematicKeyText;
    Handle<Image> playImage;   // fully opaque while physics is live
    Handle<Image> pauseImage;  // fully opaque while frozen
    // Optional. A template's controller cannot be named from the scene's file: when left
    // empty, the scene's one AudioController (if there is exactly one) is taken at start.
    Handle<AudioController> audioController;
    std::vector<Handle<SceneObject>> spawnedBodies;
    bool isKinematic = true;

    template <class F>
    static void describe(F& f) {
        f.field("kinematicActivateKey", &SpawnedObjectManager::kinematicActivateKey);
        f.field("kinematicKeyText", &SpawnedObjectManager::kinematicKeyText);
        f.field("playImage", &SpawnedObjectManager::playImage);
        f.field("pauseImage", &SpawnedObjectManager::pauseImage);
        f.field("audioController", &SpawnedObjectManager::audioController);
        f.field("spawnedBodies", &SpawnedObjectManager::spawnedBodies);
        f.field("isKinematic", &SpawnedObjectManager::isKinematic);
    }

    // Gives `o` the current mode and lists it.
    void AddObject(SceneObject& o);
    // Unlists `o` and shrinks it away, destroying it at the end of the shrink. False, and
    // nothing else happens, when `o` was not listed.
    bool CheckAndDestroyObject(SceneObject& o);

    void onStart() override;
    void onUpdate() override;

  private:
    void handleGravity(SceneObject& o, bool isKinematicBody);
    void ActivateGravity(bool isKinematicBody);
    void setImages(bool v);
};

}  // namespace altar
