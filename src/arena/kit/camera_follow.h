#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/math/vec.h"

namespace altar {

// Moves its camera towards what a position function gives and eases its orthographic size
// towards what a zoom function gives, every frame after the updates. A look-at replaces both
// functions with fixed values; cinematic bars are black bands at the top and bottom of the
// screen, grown to a size over a time.
class CameraFollow : public Component {
  public:
    using PositionFunc = std::function<Vec3()>;
    using ZoomFunc = std::function<float()>;

    float moveSpeed = 4;  // the share of the way covered per second, times the distance
    float zoomSpeed = 2;

    template <class F>
    static void describe(F& f) {
        f.field("moveSpeed", &CameraFollow::moveSpeed);
        f.field("zoomSpeed", &CameraFollow::zoomSpeed);
    }

    // With `jump` the camera is placed at the first position and zoom at once.
    void Setup(PositionFunc position, ZoomFunc zoom, bool jumpPosition, bool jumpZoom);
    void SetCameraFollowPosition(PositionFunc position) { position_ = std::move(position); }
    void SetCameraZoom(ZoomFunc zoom) { zoom_ = std::move(zoom); }
    void SetLookAt(Vec3 position, float zoom);
    void ShowCinematicBars(float size, float seconds);
    float cinematicBarSize() const { return barSize_; }
    float zoom() const { return currentZoom_; }
    Vec3 targetPosition() const;

    void onLateUpdate() override;

  private:
    void applyZoom();

    PositionFunc position_;
    ZoomFunc zoom_;
    float currentZoom_ = 60;
    float barSize_ = 0;
    float barTarget_ = 0;
    float barSpeed_ = 0;
};

}  // namespace altar
