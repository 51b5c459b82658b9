/*
 * Draws a line from the object straight down to whatever lies below it and puts a small sphere at
 * the lower end. onStart builds both parts, then subscribe decides whether camera updates or
 * onLateUpdate drive the position.
 */
#include "level/marker.h"

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive.h"
#include "platform/world/world.h"

namespace altar {

void Marker::onStart() {
    LineRenderer* renderer = getComponent<LineRenderer>();
    if (renderer == nullptr) {
        renderer = &object().addComponent<LineRenderer>();
    }
    line = renderer;
    renderer->setPositionCount(2);
    renderer->startWidth = kStartWidth;
    renderer->endWidth = kEndWidth;
    renderer->sharedMaterial = lineMaterial;

    SceneObject& dot = createPrimitive(world(), PrimitiveMesh::Sphere);
    dot.transform().setLocalScale(Vec3::one() * kCursorScale);
    dot.transform().setParent(&transform(), true);
    if (auto* mesh = dot.getComponent<MeshRenderer>()) {
        mesh->sharedMaterial = lineMaterial;
    }
    // A dot must never block what it marks; primitives may come with a collider.
    for (Collider* collider : dot.getComponents<Collider>()) {
        world().destroyNow(*collider);
    }
    cursor = dot;
    subscribe();
}

// Tried once, from onStart. If there is no rig at that moment, subscribed_ stays false and the
// marker keeps using onLateUpdate.
void Marker::subscribe() {
    if (CameraRig* rig = world().service<CameraRig>()) {
        rig->onCameraUpdated.add(
            *this, [this](CameraRig*, const CameraUpdatedEventArgs&) { UpdateObjectPosition(); });
        subscribed_ = true;
    }
}

void Marker::onLateUpdate() {
    // Without a camera rig there is no camera-updated notification: follow every frame.
    if (!subscribed_) {
        UpdateObjectPosition();
    }
}

void Marker::UpdateObjectPosition() {
    const Vec3 from = transform().position();
    // The fallback end lies at height 0 under the marker. The ray is from.y long, so it reaches
    // just that far: from height 3, a surface at 1.2 ends the line there, and no hit leaves it at
    // 0. At or below height 0 no ray is cast.
    Vec3 end{from.x, 0, from.z};
    const PhysicsWorld* physics = world().service<PhysicsWorld>();
    if (physics != nullptr && from.y > 0) {
        if (auto hit = physics->raycast(from, Vec3{0, -1, 0}, from.y)) {
            end = hit->point;
        }
    }
    if (LineRenderer* renderer = line.get()) {
        renderer->setPosition(0, from);
        renderer->setPosition(1, end);
    }
    if (SceneObject* dot = cursor.get()) {
        dot->transform().setPosition(end);
    }
}

}  // namespace altar
