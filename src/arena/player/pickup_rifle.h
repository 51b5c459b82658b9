#pragma once

#include "platform/core/component.h"

namespace altar {

// Marks a trigger object the arena player picks up by walking into it: the rifle.
class PickupRifle : public Component {};

}  // namespace altar
