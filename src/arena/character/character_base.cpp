/*
 * Translates character actions into named clips on a UnitSkeleton. Moving records the last real
 * direction, and the idle and victory clips reuse it so that the character keeps its facing.
 */
#include "arena/character/character_base.h"

#include "arena/kit/unit_skeleton.h"
#include "platform/core/scene_object.h"

namespace altar {

void Character_Base::onCreate() {
    skeleton_ = object().getComponentInChildren<UnitSkeleton>(true);
    // Adds a skeleton when the hierarchy has none, so the play methods have one to work with.
    if (!skeleton_) {
        skeleton_ = &object().addComponent<UnitSkeleton>();
    }
}

void Character_Base::PlayIdleAnim() {
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("dBareHands_Idle", lastDir_, false);
    }
}

void Character_Base::PlayMoveAnim(Vec3 moveDir) {
    // A zero direction must not overwrite the facing: after walking left, (-1, 0, 0), idle still
    // faces left.
    if (moveDir.lengthSquared() > 0) {
        lastDir_ = moveDir;
    }
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("dBareHands_Walk", moveDir, false);
    }
}

void Character_Base::PlayPunchAnimation(Vec3 dir, std::function<void(Vec3)> onHit,
                                        std::function<void()> onAnimComplete) {
    UnitSkeleton* s = skeleton_.get();
    // Without a skeleton neither callback runs, so a caller must not rely on onAnimComplete alone
    // to go on.
    if (s == nullptr) {
        return;
    }
    // The trigger comes later than this call, so the skeleton is looked up again through a handle
    // before its hand position is read.
    Handle<UnitSkeleton> held = s;
    s->Play(
        "dBareHands_PunchQuick", dir, true,
        [held, onHit = std::move(onHit)](std::string_view trigger) {
            if (UnitSkeleton* sk = held.get(); sk && onHit) {
                onHit(sk->GetBodyPartPosition(trigger == "HIT" ? "HandR" : "HandL"));
            }
        },
        std::move(onAnimComplete));
}

void Character_Base::PlayDodgeAnimation(Vec3 dir) {
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("dBareHands_Roll", dir, true);
    }
}

void Character_Base::PlayWinAnimation() {
    if (UnitSkeleton* s = skeleton_.get()) {
        s->Play("dBareHands_Victory", lastDir_, true);
    }
}

}  // namespace altar
