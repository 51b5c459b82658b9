#include "arena/kit/unit_skeleton.h"

#include <utility>

#include "platform//core/scene_object.h"
#include "platform/time/frame_time.h"

namespace altar {

const SkeletonClip* UnitSkeleton::find(std::string_view name) const {
    for (const SkeletonClip& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

void UnitSkeleton::Play(std::string_view clip, Vec3 dir, bool forced, TriggerFunc onTrigger,
                        CompleteFunc onComplete) {
    const Vec3 d = dir.normalized();
    if (d.lengthSquared() > 0) {
        facing_ = d;
    }
    if (!forced && current_ == clip) {
        return;
    }
    current_ = std::string(clip);
    clip_ = find(clip);
    if (clip_ == nullptr) {
        fallback_ = SkeletonClip{current_, 1, 12, onComplete == nullptr, {}};
        clip_ = &fallback_;
    }
    frame_ = 0;
    elapsed_ = 0;
    onTrigger_ = std::move(onTrigger);
    onComplete_ = std::move(onComplete);
}

Vec3 UnitSkeleton::GetBodyPartPosition(std::string_view part) const {
    const Vec3 at = transform().position();
    for (const SkeletonPart& p : parts) {
        if (p.name == part) {
            const float side = facing_.x < 0 ? -1.0f : 1.0f;
            return at + Vec3{p.offset.x * side, p.offset.y, p.offset.z};
        }
    }
    return at;
}

void UnitSkeleton::onUpdate() {
    if (clip_ == nullptr) {
        return;
    }
    const float rate = clip_->frameRate > 0 ? clip_->frameRate : 12;
    const int count = clip_->frameCount > 0 ? clip_->frameCount : 1;
    elapsed_ += time().deltaTime;
    // Within the timers' tolerance, so frames of 0.02 s make a 10-a-second clip step every
    // fifth frame despite the rounding of the sums.
    while (clip_ != nullptr && elapsed_ + kTimeTolerance >= 1 / rate) {
        elapsed_ -= 1 / rate;
        ++frame_;
        if (frame_ >= count) {
            if (clip_->loop) {
                frame_ = 0;
            } else {
                // The callback may start another clip; it is taken out first so a new one set
                // by it is kept.
                frame_ = count - 1;
                clip_ = nullptr;
                onTrigger_ = {};
                if (auto done = std::exchange(onComplete_, {})) {
                    done();
                }
                return;
            }
        }
        const SkeletonClip* playing = clip_;
        for (const SkeletonTrigger& t : playing->triggers) {
            if (t.frame == frame_ && onTrigger_) {
                TriggerFunc call = onTrigger_;  // the callback may replace it
                call(t.name);
                if (clip_ != playing) {
                    return;
                }
            }
        }
    }
}

}  // namespace altar
