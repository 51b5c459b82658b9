#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"

namespace altar {

class SceneObject;
class SpriteRenderer;

// The aim cone of an enemy: two lines ("Aim/Left", "Aim/Right") opening `aimAngle` degrees
// each side of the line to the target, closing at `aimSpeed` degrees a second, stopped by
// walls, fading in yellow and turning red inside the dodge window; the shot follows when the
// cone has closed to `shootAngle`.
class AimingShoot : public Component {
  public:
    static constexpr float kDodgeAngle = 4.5f;
    static constexpr float kMaxLineLength = 500;
    static constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

    std::function<void()> shootAction;
    float aimAngle = 0;
    Handle<SceneObject> aimTransform, aimLeftTransform, aimRightTransform;
    Color aimColor = kYellow;
    Handle<SpriteRenderer> aimLeftSpriteRenderer, aimRightSpriteRenderer;
    float startAimAngle = 20, shootAngle = 0, aimSpeed = 10;

    void onCreate() override;

    void StartAimingAtTarget(Vec3 target, float startAngle, float shootAt, float speed,
                             std::function<void()> action);
    void UpdateAimShootAtTarget(Vec3 target);
    void SetAimAngle(float angle);
    void SetAimColor(Color color, bool red);
    void AimAtPosition(Vec3 position);
    void ShowAim();
    void HideAim();
    bool IsInsideDodgeAngle() const { return aimAngle < kDodgeAngle; }
    float lineLength(bool left) const { return left ? leftLength_ : rightLength_; }

  private:
    float castLine(SceneObject& line);

    float leftLength_ = 0;
    float rightLength_ = 0;
};

}  // namespace altar
