/*
 * Binds each content name to its component class; content files must use exactly these strings.
 */
#include "platform/camera/camera_types.h"

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/content/type_registry.h"

namespace altar {

void addCameraTypes(TypeRegistry& registry) {
    registry.addComponent<Camera>("Camera");
    registry.addComponent<VirtualCamera>("VirtualCamera");
}

}  // namespace altar
