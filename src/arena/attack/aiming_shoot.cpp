/*
 * Draws and closes an aim cone made of two lines, then runs a stored action. StartAimingAtTarget
 * sets the angles, speed and action and shows the cone; the owner must then call
 * UpdateAimShootAtTarget each frame, since nothing here updates by itself. Each update turns the
 * cone to the target, narrows it, recasts both lines and recolours them.
 */
#include "arena/attack/aiming_shoot.h"

#include <algorithm>
#include <cmath>
#include "arena/kit/angles.h"

#include "arena/assets/game_assets.h"
#include "arena/kit/arena_raycast.h"
#include "platform/core/scene_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/time/frame_time.h"
#include "platform/world/world.h"

namespace altar {

void AimingShoot::onCreate() {
    aimTransform = object().find("Aim");
    aimLeftTransform = object().find("Aim/Left");
    aimRightTransform = object().find("Aim/Right");
    if (SceneObject* s = object().find("Aim/Left/Sprite")) {
        aimLeftSpriteRenderer = s->getComponent<SpriteRenderer>();
    }
    if (SceneObject* s = object().find("Aim/Right/Sprite")) {
        aimRightSpriteRenderer = s->getComponent<SpriteRenderer>();
    }
}

void AimingShoot::StartAimingAtTarget(Vec3 target, float startAngle, float shootAt, float speed,
                                      std::function<void()> action) {
    startAimAngle = startAngle;
    shootAngle = shootAt;
    aimSpeed = speed;
    shootAction = std::move(action);
    ShowAim();
    // Alpha starts at 0, so the cone is invisible until the updates fade it in.
    SetAimColor({kYellow.r, kYellow.g, kYellow.b, 0}, false);
    SetAimAngle(startAimAngle);
    AimAtPosition(target);
}

void AimingShoot::UpdateAimShootAtTarget(Vec3 target) {
    // Turned first, because SetAimAngle casts its rays along the lines' world directions.
    AimAtPosition(target);
    // At 10 degrees a second, a frame of 0.1 s takes a cone from 20 to 19 degrees.
    const float a = aimAngle - aimSpeed * time().deltaTime;
    SetAimAngle(a);
    // A cone that starts closed is shown at full strength at once.
    const float alpha =
        startAimAngle > 0 ? std::clamp(1 - a / startAimAngle, 0.0f, 1.0f) * 1.1f : 1.1f;
    // With a start of 20, an angle of 15 gives an alpha of 0.25 * 1.1 = 0.275. Exactly 4.5 degrees
    // is still yellow, which matches IsInsideDodgeAngle.
    if (a >= kDodgeAngle) {
        SetAimColor({kYellow.r, kYellow.g, kYellow.b, alpha}, false);
    } else {
        SetAimColor({1, 0, 0, alpha}, true);
    }
    if (a <= shootAngle) {
        // Hidden before the action runs; the other way round would hide a cone the action had just
        // started. The action stays stored, so further updates at a closed angle run it again.
        HideAim();
        if (shootAction) {
            auto action = shootAction;  // the action may start a new cone
            action();
        }
    }
}

void AimingShoot::SetAimAngle(float angle) {
    aimAngle = angle;
    if (SceneObject* left = aimLeftTransform.get()) {
        left->transform().setLocalEulerAngles({0, 0, angle});
        leftLength_ = castLine(*left);
    }
    if (SceneObject* right = aimRightTransform.get()) {
        right->transform().setLocalEulerAngles({0, 0, -angle});
        rightLength_ = castLine(*right);
    }
}

// Gives the distance to the hit, or kMaxLineLength when nothing is hit or no asset table exists.
float AimingShoot::castLine(SceneObject& line) {
    const Vec3 from = line.transform().position();
    const Vec3 dir = line.transform().right();
    float length = kMaxLineLength;
    if (const GameAssets* assets = GameAssets::Instance.get()) {
        if (auto hit = arenaRaycast(world(), from, dir, kUnlimited,
                                    {assets->enemyLayer, assets->ignoreRaycastLayer,
                                     assets->playerLayer, assets->shieldLayer})) {
            length = hit->distance;
        }
    }
    // The length is used directly as the x scale, which suits line art one unit long.
    line.transform().setLocalScale({length, 1, 1});
    return length;
}

void AimingShoot::SetAimColor(Color color, bool red) {
    aimColor = color;
    const GameAssets* assets = GameAssets::Instance.get();
    const Material* material = assets ? (red ? assets->m_LineRed : assets->m_LineYellow) : nullptr;
    for (SpriteRenderer* r : {aimLeftSpriteRenderer.get(), aimRightSpriteRenderer.get()}) {
        if (r != nullptr) {
            r->color = color;
            if (material != nullptr) {
                r->sharedMaterial = material;
            }
        }
    }
}

void AimingShoot::AimAtPosition(Vec3 position) {
    if (SceneObject* aim = aimTransform.get()) {
        const Vec3 d = position - aim->transform().position();
        // A target exactly at the pivot has no direction, so the last rotation is kept. Otherwise
        // an offset of (0, 1) gives 90 degrees.
        if (d.x != 0 || d.y != 0) {
            aim->transform().setLocalEulerAngles({0, 0, std::atan2(d.y, d.x) / kDegToRad});
        }
    }
}

void AimingShoot::ShowAim() {
    if (SceneObject* aim = aimTransform.get()) {
        aim->setActive(true);
    }
}

void AimingShoot::HideAim() {
    if (SceneObject* aim = aimTransform.get()) {
        aim->setActive(false);
    }
}

}  // namespace altar
