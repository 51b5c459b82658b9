/*
 * Hands one TypeRegistry to the registration function of each platform area in turn, content types
 * first and touch types last. A new area needs its header included above and its call added to the
 * list.
 */
#include "platform/platform_types.h"

#include "platform/audio/audio_types.h"
#include "platform/camera/camera_types.h"
#include "platform/content/content_types.h"
#include "platform/content/type_registry.h"
#include "platform/pathfinding/pathfinding_types.h"
#include "platform/physics/physics_types.h"
#include "platform/physics2d/physics2d_types.h"
#include "platform/render/render_types.h"
#include "platform/touch/touch_types.h"
#include "platform/ui/ui_types.h"

namespace altar {

void registerPlatformTypes(TypeRegistry& types) {
    registerContentTypes(types);
    registerUiTypes(types);
    addCameraTypes(types);
    addRenderTypes(types);
    addAudioTypes(types);
    registerPhysicsTypes(types);
    registerPhysics2DTypes(types);
    registerPathfindingTypes(types);
    registerTouchTypes(types);
}

}  // namespace altar
