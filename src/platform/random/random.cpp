/*
 * Turns one 64-bit seed into repeatable numbers with splitmix64 and xoshiro256**. Each draw goes
 * through next(), which advances the shared state_, so adding or reordering one call changes what
 * later calls return. The shape methods redraw until a point fits, and so use up a varying number
 * of draws.
 */
#include "platform/random/random.h"

namespace altar {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // splitmix advances x on each call, so the four words differ even for seed 0; from an all-zero
    // state xoshiro would return zeros forever.
    for (auto& s : state_) {
        s = splitmix(x);
    }
}

// xoshiro256**
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For a span of 10 the limit is UINT64_MAX - 5, so the top six values are redrawn rather than
    // favouring small remainders.
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(r % span));
}

float Random::value() {
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float Random::range(float min, float max) {
    // The largest 24-bit draw, 16777215, gives t = 1, so max can come out; value() divides by
    // 16777216 and stays below 1.
    const float t = static_cast<float>(next() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.lengthSquared() <= 1.0f) {
            return p;
        }
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        const Vec3 p = insideUnitSphere();
        // A zero vector has no direction, so points within about 0.001 of the centre are redrawn.
        if (p.lengthSquared() > 1e-6f) {
            return p.normalized();
        }
    }
}

Vec2 Random::insideUnitCircle() {
    for (;;) {
        const Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) {
            return p;
        }
    }
}

}  // namespace altar
