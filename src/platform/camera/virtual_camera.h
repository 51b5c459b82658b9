#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace altar {

// A placement the camera rig can move the real camera to: its object's position and
// rotation plus a lens. Of the enabled virtual cameras on active objects the rig follows the
// one with the highest priority, and among equals the one activated last, so switching a row
// of camera objects on and off switches the view.
class VirtualCamera : public Component {
  public:
    int priority = 10;
    float fieldOfView = 60;      // used when the real camera is a perspective one
    float orthographicSize = 5;  // used when it is orthographic

    template <class F>
    static void describe(F& f) {
        f.field("priority", &VirtualCamera::priority);
        f.field("fieldOfView", &VirtualCamera::fieldOfView);
        f.field("orthographicSize", &VirtualCamera::orthographicSize);
    }

    void onEnable() override;

    // Order of the last activation among all virtual cameras of the rig; 0 before any rig.
    std::uint64_t activationOrder() const { return activationOrder_; }

  private:
    std::uint64_t activationOrder_ = 0;
};

}  // namespace altar
