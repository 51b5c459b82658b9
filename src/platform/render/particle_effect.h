#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

// A simple burst effect: at the start of each cycle `particleCount` particles leave the
// object's position in fixed, evenly spread directions, shrinking and fading over their
// lifetime. Shown or hidden with its object; runs on scaled time.
class ParticleEffect : public Component {
  public:
    struct Particle {
        Vec3 position;
        float size;  // world units across
        Color color;
    };

    bool playOnAwake = true;
    bool loop = false;
    float duration = 1;  // seconds of one cycle
    float lifetime = 1;  // seconds a particle lives
    int particleCount = 8;
    float startSpeed = 1;  // world units per second
    float startSize = 0.1f;
    Color startColor = Color::white();
    int sortingOrder = 0;

    template <class F>
    static void describe(F& f) {
        f.field("playOnAwake", &ParticleEffect::playOnAwake);
        f.field("loop", &ParticleEffect::loop);
        f.field("duration", &ParticleEffect::duration);
        f.field("lifetime", &ParticleEffect::lifetime);
        f.field("particleCount", &ParticleEffect::particleCount);
        f.field("startSpeed", &ParticleEffect::startSpeed);
        f.field("startSize", &ParticleEffect::startSize);
        f.field("startColor", &ParticleEffect::startColor);
        f.field("sortingOrder", &ParticleEffect::sortingOrder);
        f.action("Play", &ParticleEffect::play);
        f.action("Stop", &ParticleEffect::stop);
    }

    // Starts from the beginning, also when already playing.
    void play();
    // Ends at once; the particles disappear.
    void stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }
    bool isShown() const;
    void setShown(bool shown);

    // The particles alive now, in world space.
    std::vector<Particle> particles() const;

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace altar
