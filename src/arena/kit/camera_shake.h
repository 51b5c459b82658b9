#pragma once

namespace altar {

class World;

// Shakes the world's camera rig, when it has one, by `intensity` for `seconds`.
void shakeCamera(World& world, float intensity, float seconds);

}  // namespace altar
