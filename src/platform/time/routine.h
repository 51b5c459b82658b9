#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace altar {

// What a suspended routine is waiting for.
struct RoutineWait {
    enum class Kind { None, Seconds, Frame };
    Kind kind = Kind::None;
    float remaining = 0;  // Seconds: scaled (or unscaled) seconds still to wait
    bool unscaled = false;
};

// Sequential game behaviour written as a C++20 coroutine:
//
//     Routine ShowThenHide(Toast& toast) {
//         toast.show();
//         co_await WaitSeconds{2.5f};
//         toast.hide();
//     }
//     world.scheduler().start(*this, ShowThenHide(toast));
//
// To wait for a condition, loop: `while (!ready()) co_await NextFrame{};`.
//
// Every awaiter here is trivially destructible on purpose: GCC 12 destroys some temporaries
// of a co_await expression twice when the coroutine is destroyed while suspended (a waiting
// routine whose owner dies), so an awaiter owning a std::function or a lambda with captures
// would free its captures twice.
//
// The body runs at once up to its first wait. It is resumed by the scheduler in the frame's
// timer phase and dies (its frame destroyed without resuming) when its owner is destroyed,
// so a routine never runs on behalf of a dead component.
class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::int64_t suspendedFrame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    std::coroutine_handle<promise_type> handle_;
};

// Wait this many seconds of scaled game time (a time scale of 0 holds the wait).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, seconds, false};
    }
    void await_resume() const noexcept {}
};

// Wait this many seconds of unscaled time; for things that must move while the game is paused.
struct WaitUnscaledSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Seconds, seconds, true};
    }
    void await_resume() const noexcept {}
};

// Resume in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::Frame, 0, false};
    }
    void await_resume() const noexcept {}
};

}  // namespace altar
