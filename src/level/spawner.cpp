/*
 * Lets the player place and remove objects in the world, with a preview that follows the pointer.
 * At start each entry of objects gets an outlined copy under one holder, at the same index in
 * outlinedObjects, so cycleIndex picks both preview and template. Camera updates, or late updates
 * without a rig, refresh currentPos and currentRotation and move the holder, while onUpdate turns
 * scroll, mouse and keys into distance, placing, removing and cycling. Placed objects are handed
 * to the SpawnedObjectManager on the same object, whose list decides what can be removed.
 */
#include "level/spawner.h"

#include <string>

#include "level/marker.h"
#include "platform/content/copy.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/renderable.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "platform/world/world.h"

namespace altar {

void Spawner::onStart() {
    distance = initialDistance;
    outlinedObjects.clear();
    // The manager must be found before AddAlreadySpawnedObjects runs, because AddObject silently
    // drops everything without one.
    spawnedObjectManager = getComponent<SpawnedObjectManager>();
    if (!spawnedObjectManager) {
        log().error("Spawner on '" + object().path() +
                    "' needs a SpawnedObjectManager on the same object");
    }
    SpawnInitialObjects();
    AddAlreadySpawnedObjects();
    RecalculateCurrentPosAndRot();
    subscribe();
}

void Spawner::SpawnInitialObjects() {
    SceneObject& holder = world().createObject("OutlinedPlaceholders");
    // All previews hang under this one holder, so moving it moves whichever preview is showing.
    parent = holder;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* copy = nullptr;
        if (objects[i] == nullptr) {
            log().error("Spawner on '" + object().path() + "': objects[" + std::to_string(i) +
                        "] is empty");
        } else {
            copy = copyTemplate(world(), *objects[i], CopyPlacement::under(holder.transform()));
        }
        if (copy != nullptr) {
            // Every preview starts hidden; onUpdate shows the one at cycleIndex.
            copy->setActive(false);
            // A preview only shows where the object would go: it must not collide or fall.
            for (Collider* collider : copy->getComponentsInChildren<Collider>(true)) {
                // Without colliders the preview also cannot stop the removal ray, which would
                // otherwise hit it under the pointer.
                world().destroyNow(*collider);
            }
            for (RigidBody* body : copy->getComponentsInChildren<RigidBody>(true)) {
                world().destroyNow(*body);
            }
            for (Renderable* renderer : copy->getComponentsInChildren<Renderable>(true)) {
                renderer->sharedMaterial = outlineMaterial;
                renderer->castShadows = false;
            }
            if (wantMarker) {
                Marker& marker = copy->addComponent<Marker>();
                if (lineRendererMaterial != nullptr) {
                    marker.lineMaterial = lineRendererMaterial;
                }
            }
        }
        // An empty slot keeps the previews in step with `objects`.
        outlinedObjects.emplace_back(copy);
    }
}

void Spawner::AddAlreadySpawnedObjects() {
    for (const Handle<SceneObject>& placed : objectsAlreadyInScene) {
        // Handles whose object no longer exists are skipped.
        if (SceneObject* o = placed.get()) {
            AddObject(*o);
        }
    }
}

void Spawner::subscribe() {
    if (CameraRig* rig = world().service<CameraRig>()) {
        // Following the camera's own update places the preview with the camera's final position
        // for the frame; a late update could run before the rig has moved it. The returned
        // subscription is kept for onDestroy.
        cameraSubscription_ = rig->onCameraUpdated.add(
            *this, [this](CameraRig*, const CameraUpdatedEventArgs&) { UpdateObjectPosition(); });
        subscribed_ = true;
    }
}

void Spawner::onDestroy() {
    if (subscribed_) {
        // The rig is looked up again rather than remembered, as it may be gone by the time this
        // component is destroyed.
        if (CameraRig* rig = world().service<CameraRig>()) {
            rig->onCameraUpdated.remove(cameraSubscription_);
        }
        subscribed_ = false;
    }
}

// Works out where an object would land: the point under the pointer, distance away from the
// camera. Without a camera both values keep their last state, and the error is logged once rather
// than every frame.
void Spawner::RecalculateCurrentPosAndRot() {
    const Camera* camera = cam.get();
    if (camera == nullptr) {
        if (!reportedNoCamera_) {
            reportedNoCamera_ = true;
            log().error("Spawner on '" + object().path() + "' has no camera");
        }
        return;
    }
    const Input* input = world().service<Input>();
    const Vec2 pointer = input != nullptr ? input->mousePosition() : Vec2{};
    currentPos = camera->screenToWorldPoint(pointer, distance);
    Vec3 look = camera->transform().position();
    // The facing comes from the camera's position, not its view direction: it points from the
    // world's vertical axis towards the camera. A camera at (3, 2, 4) gives the direction (3, 0,
    // 4), and dropping the height keeps placed objects upright.
    look.y = 0;
    currentRotation = Quat::lookRotation(look, Vec3::up());
}

void Spawner::UpdateObjectPosition() {
    RecalculateCurrentPosAndRot();
    if (SceneObject* holder = parent.get()) {
        holder->transform().setPosition(currentPos);
        holder->transform().setRotation(currentRotation);
    }
}

void Spawner::onLateUpdate() {
    // Without a camera rig there is no camera-updated notification: follow every frame.
    if (!subscribed_) {
        UpdateObjectPosition();
    }
}

void Spawner::onUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr) {
        return;
    }
    const float scroll = input->scrollDelta().y;
    if (scroll != 0) {
        // Only the sign of the scroll counts, not its size: with a scrollSpeed of 10 and a frame
        // of 0.02 seconds, one scrolling frame moves the preview by 0.2.
        distance += time().deltaTime * (scroll > 0 ? scrollSpeed : -scrollSpeed);
    }
    // The limits are applied every frame, so an initialDistance outside them is pulled in on the
    // first update even without scrolling.
    if (distance < minDistance) {
        distance = minDistance;
    } else if (distance > maxDistance) {
        distance = maxDistance;
    }

    // Showing the preview every frame also covers the first one after start and a cycleIndex
    // changed from elsewhere. An empty slot counts as a selection but shows nothing.
    if (hasSelection()) {
        if (SceneObject* preview = previewAt(cycleIndex)) {
            preview->setActive(true);
        }
    } else if (!reportedNoSelection_) {
        reportedNoSelection_ = true;
        log().warning("Spawner on '" + object().path() + "' has nothing to spawn at cycleIndex " +
                      std::to_string(cycleIndex));
    }

    if (input->mouseWentDown(0)) {
        // Recorded at the press and read at the release, since the pointer may have left the
        // control by then.
        pressedOnControl_ = overControl(*input);
    }
    // A press begun on a control (a bag cell dragged out to place its item) belongs to it.
    if (input->mouseWentUp(0) && !releasedOverInterface(*input) && !pressedOnControl_) {
        const bool shift = input->keyHeld(Key::LeftShift);
        const bool alt = input->keyHeld(Key::LeftAlt);
        // A plain release places, shift removes whether or not alt is held, and alt alone does
        // neither.
        if (!shift && !alt) {
            // The preview followed the pointer of the last camera update; a tap moves the
            // pointer in the release's own frame, so the place is taken from the release.
            UpdateObjectPosition();
            place();
        } else if (shift) {
            remove(*input);
        }
    }

    // Cycling comes after the mouse, so a release in the same frame still places the object that
    // was showing. If both keys go down together, only the step back is taken.
    if (input->keyWentDown(previusElementKey)) {
        CycleList(false);
    } else if (input->keyWentDown(nextElementKey)) {
        CycleList(true);
    }
}

bool Spawner::hasSelection() const {
    // Being in range does not mean the slot is filled: place and previewAt still check for an
    // empty entry. The sign is tested first because a negative index would turn into a huge
    // unsigned one.
    return cycleIndex >= 0 && static_cast<std::size_t>(cycleIndex) < objects.size() &&
           static_cast<std::size_t>(cycleIndex) < outlinedObjects.size();
}

SceneObject* Spawner::previewAt(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= outlinedObjects.size()) {
        return nullptr;
    }
    return outlinedObjects[static_cast<std::size_t>(index)].get();
}

// A release over anything of the interface that catches the pointer (a control, a popup's
// panel or dimmed backdrop, a bar) belongs to the interface, not to the world behind it.
bool Spawner::releasedOverInterface(const Input& input) const {
    const UiSystem* ui = world().service<UiSystem>();
    // Without a user-interface system nothing can cover the world, so each release counts as aimed
    // at it.
    return ui != nullptr && ui->hitTest(input.mousePosition()) != nullptr;
}

// Controls are what take presses: buttons and the like, bag cells, touch triggers.
bool Spawner::overControl(const Input& input) const {
    const UiSystem* ui = world().service<UiSystem>();
    if (ui == nullptr) {
        return false;
    }
    const SceneObject* hit = ui->hitTest(input.mousePosition());
    // The search goes up through the parents because the hit may be a label or icon inside the
    // control that handles the press.
    return hit != nullptr && (hit->getComponentInParent<PointerDownHandler>() != nullptr ||
                              hit->getComponentInParent<PointerClickHandler>() != nullptr);
}

void Spawner::place() {
    if (!hasSelection() || objects[static_cast<std::size_t>(cycleIndex)] == nullptr) {
        return;
    }
    const Template& chosen = *objects[static_cast<std::size_t>(cycleIndex)];
    // Copies the template itself, not the preview, so the new object has its own materials,
    // colliders and bodies.
    SceneObject* copy =
        copyTemplate(world(), chosen, CopyPlacement::at(currentPos, currentRotation));
    if (copy == nullptr) {
        return;
    }
    AddObject(*copy);
    if (spawnParticle != nullptr) {
        spawnEffect(*spawnParticle);
    }
    // The full scale must be read before it is zeroed, because it is the value the tween grows
    // back to.
    const Vec3 fullScale = copy->transform().localScale();
    copy->transform().setLocalScale(Vec3::zero());
    world().tweens().localScale(*copy, fullScale, kSpawnSeconds, Ease::OutBounce);
    if (SpawnedObjectManager* manager = spawnedObjectManager.get()) {
        if (AudioController* audio = manager->audioController.get()) {
            audio->PlayRandomClip(audio->forwardNoteClips);
        }
    }
}

// Removes the listed object under the pointer. A missing camera, physics world or manager, or a
// ray that hits nothing, ends the call without any effect.
void Spawner::remove(const Input& input) {
    const Camera* camera = cam.get();
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    SpawnedObjectManager* manager = spawnedObjectManager.get();
    if (camera == nullptr || physics == nullptr || manager == nullptr) {
        return;
    }
    const Ray ray = camera->screenPointToRay(input.mousePosition());
    const auto hit = physics->raycast(ray.origin, ray.direction, kRemoveRayLength);
    if (!hit || hit->collider == nullptr) {
        return;
    }
    // The manager compares the object that holds the hit collider with its list, so scenery that
    // was never handed over stays, and no effect or sound is played for it.
    if (manager->CheckAndDestroyObject(hit->collider->object()) && despawnParticle != nullptr) {
        // The effect goes where the preview is, not where the ray hit.
        spawnEffect(*despawnParticle);
        if (AudioController* audio = manager->audioController.get()) {
            audio->PlayRandomClip(audio->reverseNoteClips);
        }
    }
}

void Spawner::spawnEffect(const Template& effect) {
    CopyPlacement where;
    where.position = currentPos;  // the rotation stays the template's own
    if (SceneObject* copy = copyTemplate(world(), effect, where)) {
        // The effect is given its end when it is created, so nobody has to keep track of it.
        world().destroy(*copy, kEffectSeconds);
    }
}

void Spawner::AddObject(SceneObject& spawnedObject) {
    SpawnedObjectManager* manager = spawnedObjectManager.get();
    if (manager == nullptr) {
        return;
    }
    // The list holds the objects that carry bodies, not the root of the copy. A copy with two
    // bodies makes two entries, each removed on its own, and one with no body is not listed at
    // all.
    for (RigidBody* body : spawnedObject.getComponentsInChildren<RigidBody>(true)) {
        manager->AddObject(body->object());
    }
}

void Spawner::CycleList(bool wantIncrement) {
    if (outlinedObjects.empty()) {
        return;
    }
    // The old preview must be hidden before cycleIndex changes, or it would stay visible beside
    // the new one.
    if (SceneObject* current = previewAt(cycleIndex)) {
        current->setActive(false);
    }
    const auto count = static_cast<std::int32_t>(outlinedObjects.size());
    if (wantIncrement) {
        // Wraps at both ends: with 3 slots, next goes from 2 to 0 and previous from 0 to 2. An
        // index outside the list is also brought back in range when stepping past the end it lies
        // beyond.
        cycleIndex = cycleIndex >= count - 1 ? 0 : cycleIndex + 1;
    } else {
        cycleIndex = cycleIndex <= 0 ? count - 1 : cycleIndex - 1;
    }
    if (SceneObject* next = previewAt(cycleIndex)) {
        next->setActive(true);
    }
}

}  // namespace altar
