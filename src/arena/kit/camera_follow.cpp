/*
 * Eases the camera towards a position and a zoom asked from stored functions on each late update,
 * and moves the bar size at a constant rate. The setters store targets for onLateUpdate to
 * approach, apart from jumps and bars with no duration, which take effect at once. An empty
 * function leaves its part unchanged.
 */
#include "arena/kit/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "platform//camera/camera.h"
#include "platform/core/scene_object.h"
#include "platform/time/frame_time.h"

namespace altar {

void CameraFollow::Setup(PositionFunc position, ZoomFunc zoom, bool jumpPosition, bool jumpZoom) {
    position_ = std::move(position);
    zoom_ = std::move(zoom);
    if (jumpPosition && position_) {
        const Vec3 p = position_();
        // Only x and y are taken; the camera keeps its own z.
        transform().setPosition({p.x, p.y, transform().position().z});
    }
    if (jumpZoom && zoom_) {
        currentZoom_ = zoom_();
        applyZoom();
    }
}

void CameraFollow::SetLookAt(Vec3 position, float zoom) {
    position_ = [position] { return position; };
    zoom_ = [zoom] { return zoom; };
}

void CameraFollow::ShowCinematicBars(float size, float seconds) {
    barTarget_ = size;
    // Measured from the current size, so a call during a movement still arrives on time: 0 to 100
    // in 2 seconds is 50 per second.
    barSpeed_ = seconds > 0 ? std::fabs(size - barSize_) / seconds : 0;
    if (seconds <= 0) {
        barSize_ = size;
    }
}

Vec3 CameraFollow::targetPosition() const {
    return position_ ? position_() : transform().position();
}

void CameraFollow::onLateUpdate() {
    const float dt = time().deltaTime;
    if (position_) {
        const Vec3 at = transform().position();
        const Vec3 want = position_();
        const Vec3 flat{want.x, want.y, at.z};
        // Capped at 1 so that a long frame lands on the target, not past it: at moveSpeed 4, a 0.1
        // s frame covers 0.4 of the way, and a 0.5 s frame all of it.
        const float share = std::min(1.0f, moveSpeed * dt);
        transform().setPosition(lerp(at, flat, share));
    }
    if (zoom_) {
        const float want = zoom_();
        currentZoom_ += (want - currentZoom_) * std::min(1.0f, zoomSpeed * dt);
        applyZoom();
    }
    if (barSize_ != barTarget_) {
        const float step = barSpeed_ * dt;
        // The limits make the size end exactly on the target, which the inequality test above
        // relies on to stop.
        barSize_ = barSize_ < barTarget_ ? std::min(barTarget_, barSize_ + step)
                                         : std::max(barTarget_, barSize_ - step);
    }
}

void CameraFollow::applyZoom() {
    if (auto* camera = getComponent<Camera>()) {
        camera->orthographicSize = currentZoom_;
    }
}

}  // namespace altar
