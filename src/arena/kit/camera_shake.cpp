/*
 * Forwards a shake request to the world's CameraRig service, and does nothing without one.
 */
#include "arena/kit/camera_shake.h"

#include "platform/camera/camera_rig.h"
#include "platform/world/world.h"

namespace altar {

void shakeCamera(World& world, float intensity, float seconds) {
    if (auto* rig = world.service<CameraRig>()) {
        rig->shake(intensity, seconds);
    }
}

}  // namespace altar
