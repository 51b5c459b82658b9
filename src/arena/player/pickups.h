#pragma once

#include "platform/core/component.h"

namespace altar {

// Markers on trigger objects the arena player picks up by walking into them: full health,
// the shotgun, the rifle, and the star that wins the arena.
class PickupHealth : public Component {};
class PickupShotgun : public Component {};
class PickupRifle : public Component {};
class Star : public Component {};

}  // namespace altar
