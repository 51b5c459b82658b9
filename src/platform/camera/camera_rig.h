#pragma once

#include <cstdint>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"
#include "platform/random/random.h"
#include "platform/time/easing.h"
#include "platform/world/frame_system.h"

namespace altar {

class World;

struct CameraUpdatedEventArgs {
    Camera* camera = nullptr;
};

struct CameraRigSettings {
    float blendSeconds = 1.0f;  // scaled time from one virtual camera to the next
    Ease blendCurve = Ease::InOutSine;
};

// Drives the real camera from the virtual cameras. After all late updates of a frame it
// moves the camera to the live virtual camera (blending when the live one changed), adds any
// running shake, and then raises onCameraUpdated, so whatever follows the pointer through the
// camera sees this frame's placement. Blends and shakes run on scaled time: a paused game
// holds them.
class CameraRig : public FrameSystem {
  public:
    explicit CameraRig(World& world, CameraRigSettings settings = {});

    // The camera to drive; without one the rig drives the world's active camera.
    void setCamera(Camera* camera) { camera_ = camera; }
    Camera* camera() const;

    VirtualCamera* liveCamera() const { return live_.get(); }
    bool isBlending() const { return blending_; }
    const CameraRigSettings& settings() const { return settings_; }
    void setBlendSeconds(float seconds) { settings_.blendSeconds = seconds; }

    // Shakes the camera within `amplitude` world units across its view, fading out over
    // `duration` seconds. Shakes started together add up.
    void shake(float amplitude, float duration);
    bool isShaking() const { return !shakes_.empty(); }

    Event<CameraUpdatedEventArgs, CameraRig> onCameraUpdated;

    void onAfterLateUpdate(World& world) override;

    std::uint64_t nextActivationOrder() { return ++activationCounter_; }

  private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 60;
        float orthographicSize = 5;
    };
    struct Shake {
        float amplitude;
        float duration;
        float elapsed;
    };

    VirtualCamera* chooseLive() const;
    static Pose poseOf(const VirtualCamera& vcam);
    Pose currentPose(const Camera& cam) const;
    static void apply(Camera& cam, const Pose& pose);
    Vec3 shakeOffset(const Camera& cam, float dt);

    World& world_;
    CameraRigSettings settings_;
    Handle<Camera> camera_;
    Handle<VirtualCamera> live_;
    Pose blendFrom_;
    float blendElapsed_ = 0;
    bool blending_ = false;
    bool followedBefore_ = false;
    std::vector<Shake> shakes_;
    Vec3 appliedShake_;  // taken off again before the next placement, so shakes never drift
    Handle<Camera> shakenCamera_;
    Random shakeRandom_{0x5ca1ab1e};  // its own stream: a shake must not change game rolls
    std::uint64_t activationCounter_ = 0;
};

}  // namespace altar
