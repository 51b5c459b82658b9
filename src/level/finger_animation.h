#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/rect_transform.h"

namespace altar {

// A pointing hint that glides up and down between the heights of two destinations, forever.
class FingerAnimation : public Component {
  public:
    std::vector<Handle<RectTransform>> destinations;  // entry 0 and entry 1
    float speed = 100;                                // canvas units per second
    Handle<RectTransform> rect;                       // its own rectangle, found on creation
    bool movingLeft = false;

    template <class F>
    static void describe(F& f) {
        f.field("destinations", &FingerAnimation::destinations);
        f.field("speed", &FingerAnimation::speed);
        f.field("movingLeft", &FingerAnimation::movingLeft);
    }

    void onCreate() override;

  private:
    // Glides to the height of the current target over (planar distance / speed) seconds with
    // an ease-out, then turns round.
    void Move();
};

}  // namespace altar
