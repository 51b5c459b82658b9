/*
 * Passes the component's layer list and its ignored layer pairs to the 2D physics world when the
 * component is created, and again whenever apply() is called. Without that service it does
 * nothing.
 */
#include "platform/physics2d/collision_matrix2d.h"

#include <string>

#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_world2d.h"
#include "platform/world/world.h"

namespace altar {

namespace {

bool isLayer(int layer) {
    return layer >= 0 && layer < 32;
}

}  // namespace

void CollisionMatrix2D::onCreate() {
    apply();
}

void CollisionMatrix2D::apply() {
    PhysicsWorld2D* physics = world().service<PhysicsWorld2D>();
    if (physics == nullptr) {
        return;
    }
    const std::string where = "CollisionMatrix2D on '" + object().name() + "': ";
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // A bad entry is logged with its index and skipped, so the remaining entries still take
        // effect.
        if (!isLayer(layers[i])) {
            log().error(where + "layers[" + std::to_string(i) +
                        "] is not a layer (0 to 31): " + std::to_string(layers[i]));
            continue;
        }
        physics->mapLayer(layers[i]);
    }
    for (std::size_t i = 0; i < ignoredPairs.size(); ++i) {
        const LayerPair2D& p = ignoredPairs[i];
        // Both layers must be valid before the pair is passed on. This loop only switches
        // collisions off; pairs that are not listed are left as they are.
        if (!isLayer(p.a) || !isLayer(p.b)) {
            log().error(where + "ignoredPairs[" + std::to_string(i) +
                        "] names a layer outside 0 to 31: " + std::to_string(p.a) + ", " +
                        std::to_string(p.b));
            continue;
        }
        physics->setLayerCollision(p.a, p.b, false);
    }
}

}  // namespace altar
