#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/time/frame_time.h"
#include "platform/time/routine.h"

namespace altar {

// One-shot timers, named repeating timers and routines, all counting scaled game time and
// all owned by an object: when the owner is destroyed its timers and routines are dropped.
//
// Anything scheduled during frame N starts counting with frame N+1, so "after 1.5 s" fires in
// the first frame whose game time is at least 1.5 s past the frame that asked for it.
class Scheduler {
  public:
    using TimerId = std::uint64_t;

    explicit Scheduler(const FrameTime& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `action` once, `seconds` of game time from now.
    TimerId after(const Object& owner, float seconds, std::function<void()> action,
                  std::string name = {});
    // Runs `action` every `seconds` of game time, the first time after `seconds`.
    TimerId every(const Object& owner, std::string name, float seconds,
                  std::function<void()> action);
    void stop(TimerId id);
    // Stops every timer of that name, one-shot or repeating.
    void stopAll(std::string_view name);
    // Stops every timer and routine of the owner.
    void stopAllOf(const Object& owner);

    void start(const Object& owner, Routine routine);

    // Advances everything by one frame; called by the world in the timer phase.
    void tick();

    std::size_t timerCount() const;
    std::size_t routineCount() const { return routines_.size(); }

  private:
    struct Timer {
        TimerId id;
        Handle<Object> owner;
        std::string name;
        float remaining;
        float period;  // 0 for one-shot
        std::function<void()> action;
        std::int64_t createdFrame;
        bool stopped = false;
    };
    struct RunningRoutine {
        Handle<Object> owner;
        std::coroutine_handle<Routine::promise_type> handle;
    };

    void tickTimers();
    void tickRoutines();

    const FrameTime& time_;
    std::vector<Timer> timers_;
    std::vector<RunningRoutine> routines_;
    TimerId nextId_ = 1;
    bool ticking_ = false;
};

}  // namespace altar
