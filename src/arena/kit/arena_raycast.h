#pragma once

#include <initializer_list>
#include <limits>
#include <optional>

#include "platform/math/vec.h"
#include "platform/physics2d/raycast_hit2d.h"

namespace altar {

class World;

// A ray through the arena's 2D world that skips the given layers; nothing without a 2D
// world, and nothing for a zero direction or distance (the 2D world refuses those, logged,
// so callers test for them first).
std::optional<RaycastHit2D> arenaRaycast(World& world, Vec3 origin, Vec3 direction,
                                         float maxDistance, std::initializer_list<int> skipLayers);

// The same against one layer only; nothing when the 2D world does not map it.
std::optional<RaycastHit2D> arenaRaycastLayer(World& world, Vec3 origin, Vec3 direction,
                                              float maxDistance, int layer);

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

}  // namespace altar
