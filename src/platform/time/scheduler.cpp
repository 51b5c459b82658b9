/*
 * Keeps timers and suspended routines in two vectors and advances both once per tick, timers
 * first. Stopping only marks an entry; the tick then skips it and erases it after its loop, so
 * callbacks may add or stop entries while the loop runs by index. Elapsed time comes from the
 * shared FrameTime reference, which must already hold the current frame's values when tick runs.
 */
#include "platform/time/scheduler.h"

#include <utility>

namespace altar {

// Suspended coroutine frames belong to this list once start has released them, so the ones left
// must be destroyed here or they would leak.
Scheduler::~Scheduler() {
    for (auto& r : routines_) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
}

Scheduler::TimerId Scheduler::after(const Object& owner, float seconds,
                                    std::function<void()> action, std::string name) {
    const TimerId id = nextId_++;
    timers_.push_back({id, Handle<Object>(const_cast<Object*>(&owner)), std::move(name), seconds,
                       0.0f, std::move(action), time_.frameCount});
    return id;
}

Scheduler::TimerId Scheduler::every(const Object& owner, std::string name, float seconds,
                                    std::function<void()> action) {
    const TimerId id = nextId_++;
    timers_.push_back({id, Handle<Object>(const_cast<Object*>(&owner)), std::move(name), seconds,
                       seconds, std::move(action), time_.frameCount});
    return id;
}

void Scheduler::stop(TimerId id) {
    for (auto& t : timers_) {
        if (t.id == id) {
            t.stopped = true;
        }
    }
}

void Scheduler::stopAll(std::string_view name) {
    for (auto& t : timers_) {
        if (t.name == name) {
            t.stopped = true;
        }
    }
}

void Scheduler::stopAllOf(const Object& owner) {
    const Handle<Object> h(const_cast<Object*>(&owner));
    for (auto& t : timers_) {
        if (t.owner == h) {
            t.stopped = true;
        }
    }
    // A routine may be stopping itself here, and destroying a coroutine while it runs is
    // undefined, so only the owner is cleared.
    for (auto& r : routines_) {
        if (r.owner == h) {
            r.owner.reset();  // dropped on the next tick
        }
    }
}

void Scheduler::start(const Object& owner, Routine routine) {
    if (routine.done()) {
        return;  // finished without ever waiting
    }
    auto handle = routine.release();
    handle.promise().suspendedFrame = time_.frameCount;
    routines_.push_back({Handle<Object>(const_cast<Object*>(&owner)), handle});
}

void Scheduler::tick() {
    ticking_ = true;
    tickTimers();
    tickRoutines();
    ticking_ = false;
}

void Scheduler::tickTimers() {
    const float dt = time_.deltaTime;
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (timers_[i].stopped || !timers_[i].owner) {
            timers_[i].stopped = true;
            continue;
        }
        // With 0.25 s frames, a 1 s timer made in frame 10 counts frames 11 to 14 and fires in 14.
        if (timers_[i].createdFrame >= time_.frameCount) {
            continue;  // asked for during this frame: counts from the next one
        }
        timers_[i].remaining -= dt;
        if (timers_[i].remaining > kTimeTolerance) {
            continue;
        }
        // Adding the period keeps the overshoot: a 0.5 s period at 0.3 s frames goes 0.2, -0.1,
        // fires, and restarts from 0.4. A timer fires at most once per tick.
        if (timers_[i].period > 0) {
            timers_[i].remaining += timers_[i].period;
        } else {
            timers_[i].stopped = true;
        }
        // The action may schedule more timers; copy it out before the vector can grow.
        auto action = timers_[i].action;
        action();
    }
    std::erase_if(timers_, [](const Timer& t) { return t.stopped; });
}

void Scheduler::tickRoutines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto handle = routines_[i].handle;
        if (!handle) {
            continue;
        }
        if (!routines_[i].owner) {
            handle.destroy();
            routines_[i].handle = {};
            continue;
        }
        // The promise lives in the coroutine frame, so this reference survives routines_ growing
        // during resume, unlike a reference to the element.
        auto& promise = handle.promise();
        if (promise.suspendedFrame >= time_.frameCount) {
            continue;
        }
        RoutineWait& wait = promise.wait;
        bool ready = true;
        switch (wait.kind) {
            case RoutineWait::Kind::Seconds:
                wait.remaining -= wait.unscaled ? time_.unscaledDeltaTime : time_.deltaTime;
                ready = wait.remaining <= kTimeTolerance;
                break;
            // The frame check above has already passed, so the next frame has come.
            case RoutineWait::Kind::Frame:
            case RoutineWait::Kind::None:
                break;
        }
        if (!ready) {
            continue;
        }
        // Set before resuming, so a new wait reached during resume starts counting next frame.
        promise.suspendedFrame = time_.frameCount;
        handle.resume();
        // A finished routine stays suspended at its end until destroyed here.
        if (handle.done()) {
            handle.destroy();
            routines_[i].handle = {};
        }
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return !r.handle; });
}

std::size_t Scheduler::timerCount() const {
    std::size_t n = 0;
    for (const auto& t : timers_) {
        if (!t.stopped && t.owner) {
            ++n;
        }
    }
    return n;
}

}  // namespace altar
