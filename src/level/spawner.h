#pragma once

#include <cstdint>
#include <vector>

#include "level/spawned_object_manager.h"
#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/input/key.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/render/material.h"

namespace altar {

class Input;
class SceneObject;

// Lets the player place physical objects with the mouse and take them away again.
//
// The selected template is shown as an outlined, non-physical preview that follows the
// pointer at an adjustable distance in front of the camera; releasing the left button places
// a copy where the pointer is released with a bounce-in, releasing it with Left Shift held
// removes the listed object under the pointer. A release over the interface does neither. V and B
// cycle the templates, the wheel moves the preview nearer or farther. The placed objects' physics
// belongs to the SpawnedObjectManager on this object.
class Spawner : public Component {
  public:
    static constexpr float kSpawnSeconds = 0.25f;
    static constexpr float kRemoveRayLength = 100.0f;
    static constexpr float kEffectSeconds = 3.0f;

    Handle<Camera> cam;
    float minDistance = 1;
    float maxDistance = 10;
    float initialDistance = 2;
    Key previusElementKey = Key::V;
    Key nextElementKey = Key::B;
    std::vector<const Template*> objects;  // in cycling order
    std::vector<Handle<SceneObject>> objectsAlreadyInScene;
    const Material* outlineMaterial = nullptr;
    const Template* spawnParticle = nullptr;    // optional
    const Template* despawnParticle = nullptr;  // optional
    bool wantMarker = true;
    const Material* lineRendererMaterial = nullptr;  // optional
    Handle<SpawnedObjectManager> spawnedObjectManager;
    std::vector<Handle<SceneObject>> outlinedObjects;  // one preview per template
    std::int32_t cycleIndex = 0;
    float scrollSpeed = 10;
    Handle<SceneObject> parent;  // "OutlinedPlaceholders", holding every preview
    float distance = 0;
    Vec3 currentPos;
    Quat currentRotation;

    template <class F>
    static void describe(F& f) {
        f.field("cam", &Spawner::cam);
        f.field("minDistance", &Spawner::minDistance);
        f.field("maxDistance", &Spawner::maxDistance);
        f.field("initialDistance", &Spawner::initialDistance);
        f.field("previusElementKey", &Spawner::previusElementKey);
        f.field("nextElementKey", &Spawner::nextElementKey);
        f.field("objects", &Spawner::objects);
        f.field("objectsAlreadyInScene", &Spawner::objectsAlreadyInScene);
        f.field("outlineMaterial", &Spawner::outlineMaterial);
        f.field("spawnParticle", &Spawner::spawnParticle);
        f.field("despawnParticle", &Spawner::despawnParticle);
        f.field("wantMarker", &Spawner::wantMarker);
        f.field("lineRendererMaterial", &Spawner::lineRendererMaterial);
        f.field("spawnedObjectManager", &Spawner::spawnedObjectManager);
        f.field("outlinedObjects", &Spawner::outlinedObjects);
        f.field("cycleIndex", &Spawner::cycleIndex);
        f.field("scrollSpeed", &Spawner::scrollSpeed);
        f.field("parent", &Spawner::parent);
        f.field("distance", &Spawner::distance);
        f.field("currentPos", &Spawner::currentPos);
        f.field("currentRotation", &Spawner::currentRotation);
    }

    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onDestroy() override;

  private:
    void SpawnInitialObjects();
    void AddAlreadySpawnedObjects();
    void RecalculateCurrentPosAndRot();
    void UpdateObjectPosition();
    void AddObject(SceneObject& spawnedObject);
    void CycleList(bool wantIncrement);

    void subscribe();
    bool hasSelection() const;
    SceneObject* previewAt(std::int32_t index) const;
    bool releasedOverInterface(const Input& input) const;
    bool overControl(const Input& input) const;
    void place();
    void remove(const Input& input);
    void spawnEffect(const Template& effect);

    Event<CameraUpdatedEventArgs, CameraRig>::Id cameraSubscription_ = 0;
    bool subscribed_ = false;
    bool reportedNoSelection_ = false;
    bool reportedNoCamera_ = false;
    bool pressedOnControl_ = false;
};

}  // namespace altar
