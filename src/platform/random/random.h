#pragma once

#include <cstdint>

#include "platform/math/vec.h"

namespace altar {

// The game's one source of randomness, seeded in one place (--seed) so runs repeat. The
// generator and the mapping to ranges are our own, so a seed gives the same numbers with any
// compiler or standard library.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    std::uint64_t next();
    // Uniform in [minInclusive, maxExclusive); min when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [min, max].
    float range(float min, float max);
    // Uniform in [0, 1).
    float value();
    Vec3 insideUnitSphere();
    Vec3 onUnitSphere();
    Vec2 insideUnitCircle();

  private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[4]{};
};

}  // namespace altar
