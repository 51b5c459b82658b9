/*
 * Ties each physics component class to the string that names it in content files; changing a
 * string here means content that uses the old one no longer matches.
 */
#include "platform/physics/physics_types.h"

#include "platform/content/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace altar {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.addComponent<BoxCollider>("BoxCollider");
    registry.addComponent<SphereCollider>("SphereCollider");
    registry.addComponent<CapsuleCollider>("CapsuleCollider");
    registry.addComponent<RigidBody>("RigidBody");
}

}  // namespace altar
