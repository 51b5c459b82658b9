/*
 * Moves a dissolve amount frame by frame and writes each new value to the material of "Body".
 * StartDissolve has to come first, as it looks up the renderer; without one the amount still
 * changes but reaches no material.
 */
#include "arena/setup/dissolve_animate.h"

#include "platform/core/scene_object.h"
#include "platform/render/renderable.h"
#include "platform/time/frame_time.h"

namespace altar {

void DissolveAnimate::StartDissolve(float startDissolveAmount, float speed) {
    if (SceneObject* body = object().find("Body")) {
        if (auto* r = body->getComponent<Renderable>()) {
            body_ = r;
        }
    }
    dissolveSpeed = speed;
    SetDissolveAmount(startDissolveAmount);
}

void DissolveAnimate::SetDissolveAmount(float amount) {
    dissolveAmount = amount;
    if (Renderable* r = body_.get()) {
        r->material().setFloat("_DissolveAmount", dissolveAmount);
    }
}

void DissolveAnimate::onUpdate() {
    // Speed 0 holds the amount. From 0 at speed 2, a frame of 0.25 s gives 0.5.
    if (dissolveSpeed != 0) {
        SetDissolveAmount(dissolveAmount + dissolveSpeed * time().deltaTime);
    }
}

}  // namespace altar
