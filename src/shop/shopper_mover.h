#pragma once

#include "platform/core/component.h"

namespace altar {

// Walks its object over the ground with W, A, S and D: A and D along x, W and S along z, at
// `speed` units a second of game time.
class ShopperMover : public Component {
  public:
    float speed = 6;

    template <class F>
    static void describe(F& f) {
        f.field("speed", &ShopperMover::speed);
    }

    void onUpdate() override;
};

}  // namespace altar
