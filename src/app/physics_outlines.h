#pragma once

#include <vector>

#include "platform/render/outline_shape.h"

namespace altar {

class PhysicsWorld;

// The colliders as outlines for the renderer's debug view (--debug-physics): triggers in
// yellow, bodies in green, static colliders in blue.
std::vector<OutlineShape> colliderOutlines(const PhysicsWorld& physics);

}  // namespace altar
