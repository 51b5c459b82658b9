/*
 * Takes the starting value from the camera found at creation, so nothing jumps on the first frame,
 * then writes the eased value back to that camera on every update.
 */
#include "level/camera_fov.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/time/frame_time.h"

namespace altar {

void CameraFov::onCreate() {
    virtualCamera_ = getComponent<VirtualCamera>();
    playerCamera = getComponent<Camera>();
    if (VirtualCamera* v = virtualCamera_.get()) {
        targetFov = fov = v->fieldOfView;
    } else if (Camera* c = playerCamera.get()) {
        targetFov = fov = c->fieldOfView;
    } else {
        log().error("CameraFov '" + object().path() + "': no camera on its object");
    }
}

void CameraFov::onUpdate() {
    // The share stays within 0 to 1, so a long frame cannot overshoot: at 0.1 s it is 0.4 and 60
    // towards 40 gives 52; from 0.25 s up the target is reached at once.
    fov += (targetFov - fov) * std::min(1.0f, std::max(0.0f, time().deltaTime * kRate));
    if (VirtualCamera* v = virtualCamera_.get()) {
        v->fieldOfView = fov;
    } else if (Camera* c = playerCamera.get()) {
        c->fieldOfView = fov;
    }
}

}  // namespace altar
