#pragma once

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

// Eases a camera's field of view towards a target, closing a share of the gap each frame
// (four times the frame time, at most all of it). On an object with a virtual camera it
// drives that one: the camera rig sets the real lens from it every frame.
class CameraFov : public Component {
  public:
    static constexpr float kRate = 4;

    Handle<Camera> playerCamera;
    float targetFov = 60;
    float fov = 60;

    template <class F>
    static void describe(F& f) {
        f.field("targetFov", &CameraFov::targetFov);
        f.field("fov", &CameraFov::fov);
        f.action("SetCameraFov", &CameraFov::SetCameraFov);
    }

    void onCreate() override;
    void onUpdate() override;
    void SetCameraFov(float newTargetFov) { targetFov = newTargetFov; }

  private:
    Handle<VirtualCamera> virtualCamera_;
};

}  // namespace altar
