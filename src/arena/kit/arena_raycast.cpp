/*
 * Casts rays in the 2D physics world from 3D positions by dropping z. Both functions turn away
 * unusable input, then cast along a normalized direction; one builds its layer mask by exclusion,
 * the other from a single layer.
 */
#include "arena/kit/arena_raycast.h"

#include "platform/physics/layer_mask.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {

std::optional<RaycastHit2D> arenaRaycast(World& world, Vec3 origin, Vec3 direction,
                                         float maxDistance, std::initializer_list<int> skipLayers) {
    const PhysicsWorld2D* physics = world.service<PhysicsWorld2D>();
    const Vec2 dir{direction.x, direction.y};
    // The negated comparison also turns away a distance that is not a number. A direction purely
    // along z has no length in 2D and ends here too.
    if (physics == nullptr || dir.length() <= 1e-6f || !(maxDistance > 0)) {
        return std::nullopt;
    }
    LayerMask skip = 0;
    for (int layer : skipLayers) {
        skip |= layerBit(layer);
    }
    // Starts from the mapped layers: with 0, 1 and 3 mapped and 1 skipped, 0 and 3 remain.
    const LayerMask mask = physics->mappedLayers() & ~skip;
    if (mask == 0) {
        return std::nullopt;
    }
    return physics->raycast({origin.x, origin.y}, dir.normalized(), maxDistance, mask);
}

std::optional<RaycastHit2D> arenaRaycastLayer(World& world, Vec3 origin, Vec3 direction,
                                              float maxDistance, int layer) {
    const PhysicsWorld2D* physics = world.service<PhysicsWorld2D>();
    const Vec2 dir{direction.x, direction.y};
    if (physics == nullptr || dir.length() <= 1e-6f || !(maxDistance > 0) ||
        !physics->isLayerMapped(layer)) {
        return std::nullopt;
    }
    return physics->raycast({origin.x, origin.y}, dir.normalized(), maxDistance, layerBit(layer));
}

}  // namespace altar
