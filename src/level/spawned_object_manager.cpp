/*
 * Keeps a list of physical objects and switches them together between frozen and live. isKinematic
 * is the shared mode: AddObject gives it to newcomers, while releasing the key flips it and passes
 * it to the images, the audio filter and every listed object.
 */
#include "level/spawned_object_manager.h"

#include <algorithm>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/world/world.h"

namespace altar {

void SpawnedObjectManager::AddObject(SceneObject& o) {
    // The mode is applied on entry, so an object added while frozen floats at once instead of
    // falling until the next switch.
    handleGravity(o, isKinematic);
    spawnedBodies.emplace_back(o);
}

bool SpawnedObjectManager::CheckAndDestroyObject(SceneObject& o) {
    const auto it = std::find_if(spawnedBodies.begin(), spawnedBodies.end(),
                                 [&](const Handle<SceneObject>& h) { return h == &o; });
    if (it == spawnedBodies.end()) {
        return false;
    }
    // Unlisting comes before the shrink, so a second request for the same object during those 0.1
    // seconds returns false and starts no second tween.
    spawnedBodies.erase(it);
    World& w = world();
    // The callback holds a handle because the object may already be gone when the tween ends; a
    // raw pointer would then dangle.
    Handle<SceneObject> target(o);
    w.tweens().localScale(o, Vec3::zero(), kRemoveSeconds, Ease::InBack, [&w, target] {
        if (SceneObject* alive = target.get()) {
            w.destroy(*alive);
        }
    });
    return true;
}

void SpawnedObjectManager::onStart() {
    if (Text* label = kinematicKeyText.get()) {
        label->text = std::string(keyName(kinematicActivateKey));
    }
    setImages(isKinematic);
    if (audioController.get() == nullptr) {
        // With several controllers there is no way to tell which one is meant, so the handle stays
        // empty and the switch makes no audio change.
        const std::vector<AudioController*> found = world().findAll<AudioController>();
        if (found.size() == 1) {
            audioController = found.front();
        } else if (found.size() > 1) {
            std::string line = "SpawnedObjectManager '";
            line.append(object().path())
                .append("': ")
                .append(std::to_string(found.size()))
                .append(" AudioControllers in the scene; none is used for the sounds");
            log().warning(line);
        }
    }
}

void SpawnedObjectManager::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr || !input->keyWentUp(kinematicActivateKey)) {
        return;
    }
    isKinematic = !isKinematic;
    setImages(isKinematic);
    if (AudioController* audio = audioController.get()) {
        if (isKinematic) {
            audio->LowpassAudio();
        } else {
            audio->RemoveLowpassEffect();
        }
    }
    ActivateGravity(isKinematic);
}

void SpawnedObjectManager::handleGravity(SceneObject& o, bool isKinematicBody) {
    for (RigidBody* body : o.getComponentsInChildren<RigidBody>(true)) {
        body->setKinematic(isKinematicBody);
    }
    for (Collider* collider : o.getComponentsInChildren<Collider>(true)) {
        // Trigger colliders let frozen objects overlap without pushing each other; going live
        // makes them solid again.
        collider->setTrigger(isKinematicBody);
    }
}

void SpawnedObjectManager::ActivateGravity(bool isKinematicBody) {
    // Dead handles must go first, since the loop dereferences each one without a check.
    dropDead(spawnedBodies);
    for (const Handle<SceneObject>& h : spawnedBodies) {
        handleGravity(*h, isKinematicBody);
    }
}

void SpawnedObjectManager::setImages(bool v) {
    if (Image* play = playImage.get()) {
        // v is true while frozen: the play image then drops to 0.3 and the pause image rises to 1.
        play->setAlpha(v ? kInactiveImageAlpha : kActiveImageAlpha);
    }
    if (Image* pause = pauseImage.get()) {
        pause->setAlpha(v ? kActiveImageAlpha : kInactiveImageAlpha);
    }
}

}  // namespace altar
