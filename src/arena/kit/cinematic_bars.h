#pragma once

#include "arena/kit/camera_follow.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// Draws the camera follower's cinematic bars: the children "Top" and "Bottom" (full-width
// images anchored to the screen's edges) take the bars' current height.
class CinematicBars : public Component {
  public:
    Handle<CameraFollow> cameraFollow;

    template <class F>
    static void describe(F& f) {
        f.field("cameraFollow", &CinematicBars::cameraFollow);
    }

    void onLateUpdate() override;
};

}  // namespace altar
