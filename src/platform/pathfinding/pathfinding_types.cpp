/*
 * Adds one component type, GridPathfinding, to the caller's registry under its own class name.
 */
#include "platform/pathfinding/pathfinding_types.h"

#include "platform/content/type_registry.h"
#include "platform/pathfinding/grid_pathfinding.h"

namespace altar {

void registerPathfindingTypes(TypeRegistry& registry) {
    registry.addComponent<GridPathfinding>("GridPathfinding");
}

}  // namespace altar
