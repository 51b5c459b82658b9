#include "platform/platform_types.h"

#include "platform/content/content_types.h"
#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace altar {

void registerPlatformTypes(TypeRegistry& types) {
    registerContentTypes(types);
    registerUiTypes(types);
    addRenderTypes(types);
    types.addComponent<BoxCollider>("BoxCollider");
    types.addComponent<SphereCollider>("SphereCollider");
    types.addComponent<CapsuleCollider>("CapsuleCollider");
    types.addComponent<RigidBody>("RigidBody");
}

}  // namespace altar
