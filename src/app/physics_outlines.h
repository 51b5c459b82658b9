#pragma once

#include <vector>

#include "platform/render/outline_shape.h"

namespace altar {

class PhysicsWorld;
class PhysicsWorld2D;

// The colliders as outlines for the renderer's debug view (--debug-physics): triggers in
// yellow, bodies in green, static colliders in blue.
std::vector<OutlineShape> colliderOutlines(const PhysicsWorld& physics);
// The same for the 2D colliders, drawn in the x-y plane: boxes flat, circles as the sphere
// of their radius.
std::vector<OutlineShape> colliderOutlines(const PhysicsWorld2D& physics);

}  // namespace altar
