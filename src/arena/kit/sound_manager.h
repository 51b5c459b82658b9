#pragma once

#include <string_view>

#include "platform/math/vec.h"

namespace altar {

class World;

// The arena's sounds by name ("BodyHit_1", "Minion_Dead", "Rifle_Fire", ...), played once at
// a position from the clips of the asset table. A name without a clip plays nothing.
class SoundManager {
  public:
    // Called by the arena set-up; the sounds need nothing prepared beyond the asset table.
    static void Initialize(World& world);
    static void PlaySound(World& world, std::string_view sound, Vec3 position);
};

}  // namespace altar
