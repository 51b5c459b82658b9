/*
 * Reads the owner's transform, its lens fields and the shared screen size afresh on every call, so
 * a projection is a snapshot that does not follow later camera changes.
 */
#include "platform/camera/camera.h"

#include "platform/camera/camera_system.h"
#include "platform/core/scene_object.h"
#include "platform/world/world.h"

namespace altar {

Vec2 Camera::screenSize() const {
    if (const auto* system = world().service<CameraSystem>()) {
        return system->screenSize();
    }
    return CameraSystem::kDefaultScreenSize;
}

Projection Camera::projection() const {
    Projection p;
    p.position = transform().position();
    p.rotation = transform().rotation();
    p.orthographic = orthographic;
    p.fieldOfView = fieldOfView;
    p.orthographicSize = orthographicSize;
    p.nearClip = nearClipPlane;
    p.farClip = farClipPlane;
    p.screen = screenSize();
    return p;
}

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : world.findAll<Camera>()) {
        // The strict comparison keeps the first camera found on a tie: depths 0, 2, 2 give the
        // second. The null test lets a negative depth win when it is alone.
        if (c->isActiveAndEnabled() && (best == nullptr || c->depth > best->depth)) {
            best = c;
        }
    }
    return best;
}

}  // namespace altar
