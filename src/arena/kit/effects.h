#pragma once

#include <cstdint>

#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

class World;

// The arena's short-lived effects: each is a new root object that removes itself after a
// moment of game time (so pause freezes them). Names are fixed so scenarios can find them:
// "Blood", "MuzzleFlash", "Tracer", "ShellCasing", "DamagePopup".
class Effects {
  public:
    // `count` drops moving along `dir`; a zero direction leaves them where they start.
    static void Blood(World& world, Vec3 at, Vec3 dir, int count);
    static void MuzzleFlash(World& world, Vec3 at, Vec3 dir);
    static void Tracer(World& world, Vec3 from, Vec3 to);
    static void ShellCasing(World& world, Vec3 at, Vec3 dir);
    static void DamagePopup(World& world, Vec3 at, std::int32_t amount, bool critical);
    // A casing thrown sideways from a shot along `shotDir`: from gun end − d × setBack,
    // turned by an angle of 95 to 130 degrees (negated when the shot points left).
    static void ShellFromShot(World& world, Vec3 gunEnd, Vec3 shotDir, float setBack);
};

}  // namespace altar
