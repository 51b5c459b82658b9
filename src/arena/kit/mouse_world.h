#pragma once

#include "platform/math/vec.h"

namespace altar {

class World;

// The pointer's position on the arena's plane (z = 0) through the main camera; the screen
// position itself without a camera, and the origin without input.
Vec3 mouseWorldPosition(const World& world);

}  // namespace altar
