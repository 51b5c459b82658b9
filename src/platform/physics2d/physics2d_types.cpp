/*
 * Ties each 2D physics component class to the name under which the registry knows it; the concrete
 * collider types are listed, since their shared base is not registered itself.
 */
#include "platform/physics2d/physics2d_types.h"

#include "platform/content/type_registry.h"
#include "platform/physics2d/box_collider2d.h"
#include "platform/physics2d/circle_collider2d.h"
#include "platform/physics2d/collision_matrix2d.h"
#include "platform/physics2d/rigidbody2d.h"

namespace altar {

void registerPhysics2DTypes(TypeRegistry& registry) {
    registry.addComponent<BoxCollider2D>("BoxCollider2D");
    registry.addComponent<CircleCollider2D>("CircleCollider2D");
    registry.addComponent<Rigidbody2D>("Rigidbody2D");
    registry.addComponent<CollisionMatrix2D>("CollisionMatrix2D");
}

}  // namespace altar
