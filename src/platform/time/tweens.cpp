/*
 * Moves values along easing curves, one step per tick. The transform shortcuts go through value,
 * which wraps the setter in a lambda, into add; tick then feeds that lambda eased progress, and
 * finish sends it the exact end value before the completion. Callbacks may start or stop tweens,
 * so entries are reached by index, functions are copied before being called, and finished entries
 * are erased only at the end of tick.
 */
#include "platform/time/tweens.h"

#include <algorithm>

#include "platform/core/scene_object.h"

namespace altar {

// Elapsed starts at minus the delay: with a 0.5 s delay and 0.2 s frames it goes -0.3, -0.1, 0.1,
// and the third step moves the target. A negative duration becomes 0.
Tweens::TweenId Tweens::add(const Object& target, float duration, Ease curve,
                            std::function<void(float, bool)> apply,
                            std::function<void()> onComplete, TweenOptions options) {
    const TweenId id = nextId_++;
    tweens_.push_back({id, Handle<Object>(const_cast<Object*>(&target)), std::max(duration, 0.0f),
                       -options.delay, curve, std::move(apply), std::move(onComplete), options,
                       time_.frameCount});
    return id;
}

// The start scale is read now, not when the delay ends. The setter holds a handle, so it does
// nothing once the object is gone.
Tweens::TweenId Tweens::localScale(SceneObject& target, Vec3 to, float duration, Ease curve,
                                   std::function<void()> onComplete, TweenOptions options) {
    Handle<SceneObject> h(target);
    return value<Vec3>(
        target, target.transform().localScale(), to, duration, curve,
        [h](const Vec3& v) {
            if (h) {
                h->transform().setLocalScale(v);
            }
        },
        std::move(onComplete), options);
}

Tweens::TweenId Tweens::localPosition(SceneObject& target, Vec3 to, float duration, Ease curve,
                                      std::function<void()> onComplete, TweenOptions options) {
    Handle<SceneObject> h(target);
    return value<Vec3>(
        target, target.transform().localPosition(), to, duration, curve,
        [h](const Vec3& v) {
            if (h) {
                h->transform().setLocalPosition(v);
            }
        },
        std::move(onComplete), options);
}

Tweens::TweenId Tweens::position(SceneObject& target, Vec3 to, float duration, Ease curve,
                                 std::function<void()> onComplete, TweenOptions options) {
    Handle<SceneObject> h(target);
    return value<Vec3>(
        target, target.transform().position(), to, duration, curve,
        [h](const Vec3& v) {
            if (h) {
                h->transform().setPosition(v);
            }
        },
        std::move(onComplete), options);
}

void Tweens::finish(std::size_t index, bool runCompletion) {
    if (tweens_[index].finished) {
        return;
    }
    // Marked first, so a callback that stops this same tween returns at once and the completion
    // cannot run twice.
    tweens_[index].finished = true;
    if (runCompletion) {
        auto apply = tweens_[index].apply;
        auto done = tweens_[index].onComplete;
        apply(1.0f, true);
        if (done) {
            done();
        }
    }
}

void Tweens::stop(TweenId id, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].id == id) {
            // Completing needs a live target; without one the tween just ends.
            finish(i, complete && tweens_[i].target);
        }
    }
}

std::size_t Tweens::stopAllOf(const Object& target, bool complete) {
    const Handle<Object> h(const_cast<Object*>(&target));
    std::size_t n = 0;
    // The size is read again each round, so a tween that a completion adds to this target is
    // stopped and counted too.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (!tweens_[i].finished && tweens_[i].target == h) {
            finish(i, complete);
            ++n;
        }
    }
    return n;
}

bool Tweens::isRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [id](const Tween& t) { return t.id == id && !t.finished && t.target; });
}

std::size_t Tweens::count() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const Tween& t) { return !t.finished && t.target; }));
}

void Tweens::tick() {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].finished) {
            continue;
        }
        if (!tweens_[i].target) {
            tweens_[i].finished = true;  // the target died: drop silently
            continue;
        }
        if (tweens_[i].createdFrame >= time_.frameCount) {
            continue;
        }
        Tween& t = tweens_[i];
        t.elapsed += t.options.unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
        if (t.elapsed < 0) {
            continue;  // still in its delay
        }
        // A zero duration always ends here, so the division below never sees 0.
        if (t.elapsed >= t.duration - kTimeTolerance) {
            finish(i, true);
            continue;
        }
        auto apply = t.apply;
        apply(ease(t.curve, t.elapsed / t.duration), false);
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.finished; });
}

}  // namespace altar
