/*
 * Both lookups search the world again on each call, so no camera pointer is kept that could go
 * stale.
 */
#include "platform/camera/camera_system.h"

#include "platform/camera/camera.h"

namespace altar {

Camera* CameraSystem::main() const {
    return Camera::main(world_);
}

std::optional<Vec3> CameraSystem::planePointUnder(Vec2 screenPoint) const {
    const Camera* cam = main();
    if (cam == nullptr) {
        return std::nullopt;
    }
    return cam->screenToPlanePoint(screenPoint);
}

}  // namespace altar
