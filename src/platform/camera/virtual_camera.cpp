/*
 * Takes a fresh, higher number on each enable, which makes the latest activation win ties.
 */
#include "platform/camera/virtual_camera.h"

#include "platform/camera/camera_rig.h"
#include "platform/world/world.h"

namespace altar {

void VirtualCamera::onEnable() {
    if (auto* rig = world().service<CameraRig>()) {
        activationOrder_ = rig->nextActivationOrder();
    }
}

}  // namespace altar
