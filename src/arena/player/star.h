#pragma once

#include "platform/core/component.h"

namespace altar {

// Marks a trigger object the arena player picks up by walking into it: the star that wins the
// arena.
class Star : public Component {};

}  // namespace altar
