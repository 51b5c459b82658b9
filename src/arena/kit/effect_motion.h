#pragma once

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/math/vec.h"
#include "platform/time/frame_time.h"

namespace altar {

// Drifts an effect along `velocity`, slowed by `drag` per second.
class EffectMotion : public Component {
  public:
    Vec3 velocity;
    float drag = 3;

    void onUpdate() override {
        const float dt = time().deltaTime;
        transform().translate(velocity * dt);
        const float keep = 1 - drag * dt;
        velocity *= keep > 0 ? keep : 0;
    }
};

}  // namespace altar
