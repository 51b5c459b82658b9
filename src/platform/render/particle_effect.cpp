/*
 * Runs a burst effect from a single clock. While playing, onUpdate advances the elapsed time, and
 * particles() works out positions, sizes and colours from it on each call, so no particle is
 * stored between frames. Disabling the component stops and rewinds the clock.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/time/frame_time.h"

namespace altar {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
}

void ParticleEffect::stop() {
    playing_ = false;
    elapsed_ = 0;
}

bool ParticleEffect::isShown() const {
    return object().activeInHierarchy();
}

void ParticleEffect::setShown(bool shown) {
    object().setActive(shown);
}

void ParticleEffect::onEnable() {
    if (playOnAwake) {
        play();
    }
}

void ParticleEffect::onDisable() {
    stop();
}

void ParticleEffect::onUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += time().deltaTime;
    // With duration 1 and lifetime 3 a one-shot runs for 3 seconds, so its particles finish
    // fading.
    if (!loop && elapsed_ >= std::max(duration, lifetime)) {
        stop();
    }
}

std::vector<ParticleEffect::Particle> ParticleEffect::particles() const {
    std::vector<Particle> out;
    if (!playing_ || particleCount <= 0 || lifetime <= 0) {
        return out;
    }
    // Looping with duration 2 and lifetime 1, an elapsed 4.5 gives age 0.5; from age 1 to 2
    // nothing shows.
    const float age = loop && duration > 0 ? std::fmod(elapsed_, duration) : elapsed_;
    if (age >= lifetime) {
        return out;
    }
    const float life = age / lifetime;
    const Vec3 origin = transform().position();
    out.reserve(particleCount);
    for (int i = 0; i < particleCount; ++i) {
        // Points of a golden-angle spiral: evenly spread over the sphere, the same every run.
        const float y = 1 - 2 * (i + 0.5f) / particleCount;
        const float r = std::sqrt(std::max(0.0f, 1 - y * y));
        const float phi = 2.3999632f * i;
        const Vec3 dir{r * std::cos(phi), y, r * std::sin(phi)};
        out.push_back({origin + dir * (startSpeed * age), startSize * (1 - 0.5f * life),
                       startColor.withAlpha(startColor.a * (1 - life))});
    }
    return out;
}

}  // namespace altar
