/*
 * Once per frame, after late updates, this removes the previous shake offset from the camera,
 * picks the live virtual camera, copies or blends its pose onto the real one, adds a new shake
 * offset and raises the event. The order matters: blends start from the camera's own transform,
 * which must be free of shake by then. With no live virtual camera the pose is left alone and only
 * shakes move it.
 */
#include "platform/camera/camera_rig.h"

#include <algorithm>

#include "platform/camera/camera.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/scene_object.h"
#include "platform/world/world.h"

namespace altar {

CameraRig::CameraRig(World& world, CameraRigSettings settings)
    : world_(world), settings_(settings) {}

Camera* CameraRig::camera() const {
    if (Camera* c = camera_.get()) {
        return c;
    }
    return Camera::main(world_);
}

void CameraRig::shake(float amplitude, float duration) {
    // A positive duration is also what keeps the division in shakeOffset valid.
    if (amplitude <= 0 || duration <= 0) {
        return;
    }
    shakes_.push_back({amplitude, duration, 0});
}

VirtualCamera* CameraRig::chooseLive() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : world_.findAll<VirtualCamera>()) {
        if (!v->isActiveAndEnabled()) {
            continue;
        }
        // Later in creation order wins a full tie, so does a later activation.
        if (best == nullptr || v->priority > best->priority ||
            (v->priority == best->priority && v->activationOrder() >= best->activationOrder())) {
            best = v;
        }
    }
    return best;
}

CameraRig::Pose CameraRig::poseOf(const VirtualCamera& vcam) {
    return {vcam.transform().position(), vcam.transform().rotation(), vcam.fieldOfView,
            vcam.orthographicSize};
}

CameraRig::Pose CameraRig::currentPose(const Camera& cam) const {
    return {cam.transform().position(), cam.transform().rotation(), cam.fieldOfView,
            cam.orthographicSize};
}

void CameraRig::apply(Camera& cam, const Pose& pose) {
    cam.transform().setPosition(pose.position);
    cam.transform().setRotation(pose.rotation);
    cam.fieldOfView = pose.fieldOfView;
    cam.orthographicSize = pose.orthographicSize;
}

Vec3 CameraRig::shakeOffset(const Camera& cam, float dt) {
    Vec3 offset;
    for (auto& s : shakes_) {
        s.elapsed += dt;
        // The radius shrinks linearly: amplitude 2 and duration 0.5 at elapsed 0.25 give fade 0.5,
        // so an offset of at most 1 unit. The clamp stops a long frame from turning the fade
        // negative.
        const float fade = std::max(0.0f, 1 - s.elapsed / s.duration);
        const Vec2 d = shakeRandom_.insideUnitCircle() * (s.amplitude * fade);
        offset += cam.transform().right() * d.x + cam.transform().up() * d.y;
    }
    // Expired shakes go only after the loop, having added zero in their last frame.
    std::erase_if(shakes_, [](const Shake& s) { return s.elapsed >= s.duration; });
    return offset;
}

void CameraRig::onAfterLateUpdate(World& world) {
    Camera* cam = camera();
    if (cam == nullptr) {
        return;
    }
    const float dt = world.time().deltaTime;

    // Take last frame's shake off first so the rest of the step sees the steady placement.
    if (Camera* shaken = shakenCamera_.get()) {
        // Uses the camera remembered from last frame, which may differ from the one driven now.
        shaken->transform().setPosition(shaken->transform().position() - appliedShake_);
    }
    const Vec3 previousShake = appliedShake_;
    appliedShake_ = {};
    shakenCamera_.reset();

    VirtualCamera* live = chooseLive();
    // Losing the live camera also lands here and ends a blend; followedBefore_ stays set, so the
    // next one blends in. A switch in mid-blend restarts from the pose reached so far, which
    // avoids a jump.
    if (live != live_.get()) {
        // The very first virtual camera cuts; later switches blend from where the camera is.
        blending_ = followedBefore_ && live != nullptr && settings_.blendSeconds > 0;
        blendFrom_ = currentPose(*cam);
        blendElapsed_ = 0;
        live_ = live;
        followedBefore_ = followedBefore_ || live != nullptr;
    }
    if (live != nullptr) {
        // Read again each frame, so a blend homes in on a virtual camera that is itself moving.
        Pose target = poseOf(*live);
        if (blending_) {
            blendElapsed_ += dt;
            // With blendSeconds 2 and 0.5 elapsed, t is 0.25 before easing. Capping at 1 makes the
            // last step land on the target.
            const float t = std::min(1.0f, blendElapsed_ / settings_.blendSeconds);
            const float e = ease(settings_.blendCurve, t);
            target = {lerp(blendFrom_.position, target.position, e),
                      slerp(blendFrom_.rotation, target.rotation, e),
                      lerp(blendFrom_.fieldOfView, target.fieldOfView, e),
                      lerp(blendFrom_.orthographicSize, target.orthographicSize, e)};
            if (t >= 1) {
                blending_ = false;
            }
        }
        apply(*cam, target);
    }

    if (!shakes_.empty()) {
        // A paused game holds the shake where it is instead of jittering in place.
        appliedShake_ = dt > 0 ? shakeOffset(*cam, dt) : previousShake;
        // Added after the pose is applied, since apply would overwrite it.
        cam->transform().setPosition(cam->transform().position() + appliedShake_);
        shakenCamera_ = cam;
    }

    // Raised even when nothing moved the camera, but not when there is no camera.
    onCameraUpdated.raise(this, CameraUpdatedEventArgs{cam});
}

}  // namespace altar
