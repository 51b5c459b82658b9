#pragma once

namespace altar {

class TypeRegistry;

// Names the physics components for content files: BoxCollider, SphereCollider,
// CapsuleCollider and RigidBody.
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace altar
