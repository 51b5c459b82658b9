#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/math/color.h"
#include "platform/math/vec.h"
#include "platform/time/easing.h"
#include "platform/time/frame_time.h"

namespace altar {

class SceneObject;

struct TweenOptions {
    float delay = 0;        // seconds before the tween starts moving
    bool unscaled = false;  // move on unscaled time (keeps moving while paused)
};

// Value tweens over a duration with an easing curve. Each tween belongs to a target object:
// it is dropped (without its completion) when the target dies, and all tweens of a target can
// be stopped at once. Tweens count scaled time; the last step sets the exact target value
// before the completion runs.
class Tweens {
  public:
    using TweenId = std::uint64_t;

    explicit Tweens(const FrameTime& time) : time_(time) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    template <class V>
    TweenId value(const Object& target, V from, V to, float duration, Ease curve,
                  std::function<void(const V&)> set, std::function<void()> onComplete = {},
                  TweenOptions options = {}) {
        return add(
            target, duration, curve,
            [from, to, set = std::move(set)](float eased, bool last) {
                set(last ? to : lerp(from, to, eased));
            },
            std::move(onComplete), options);
    }

    // Shortcuts for the transform tweens the game uses.
    TweenId localScale(SceneObject& target, Vec3 to, float duration, Ease curve,
                       std::function<void()> onComplete = {}, TweenOptions options = {});
    TweenId localPosition(SceneObject& target, Vec3 to, float duration, Ease curve,
                          std::function<void()> onComplete = {}, TweenOptions options = {});
    TweenId position(SceneObject& target, Vec3 to, float duration, Ease curve,
                     std::function<void()> onComplete = {}, TweenOptions options = {});

    // Stops one tween; with `complete` it first jumps to the end and runs the completion.
    void stop(TweenId id, bool complete = false);
    // Stops every tween of the target; returns how many were stopped.
    std::size_t stopAllOf(const Object& target, bool complete = false);
    bool isRunning(TweenId id) const;
    std::size_t count() const;

    void tick();

  private:
    struct Tween {
        TweenId id;
        Handle<Object> target;
        float duration;
        float elapsed;
        Ease curve;
        std::function<void(float eased, bool last)> apply;
        std::function<void()> onComplete;
        TweenOptions options;
        std::int64_t createdFrame;
        bool finished = false;
    };

    TweenId add(const Object& target, float duration, Ease curve,
                std::function<void(float, bool)> apply, std::function<void()> onComplete,
                TweenOptions options);
    void finish(std::size_t index, bool runCompletion);

    const FrameTime& time_;
    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace altar
