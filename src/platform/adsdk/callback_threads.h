#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace altar {

class Log;

// The threads on which the ad network delivers its callbacks, each with its own queue.
// `runAndWait` hands a call to the next thread and returns once it has run, so a caller on the
// main thread decides the frame in which a callback happens; `post` lets a call run on its
// own once its delay has passed. A call that throws is logged and the thread goes on.
class CallbackThreads {
  public:
    using Clock = std::chrono::steady_clock;

    CallbackThreads(Log& log, std::size_t count);
    ~CallbackThreads();
    CallbackThreads(const CallbackThreads&) = delete;
    CallbackThreads& operator=(const CallbackThreads&) = delete;

    // Nothing runs once the threads are stopped.
    void runAndWait(std::function<void()> call);
    void post(std::function<void()> call, Clock::duration delay);
    // Ends every thread: calls not yet due are dropped, a running one is waited for. Called by
    // the destructor too; later calls do nothing.
    void stop();
    bool stopped() const;

  private:
    struct Item {
        Clock::time_point due;
        std::function<void()> call;
    };
    struct Worker {
        std::mutex mutex;
        std::condition_variable wake;
        std::deque<Item> items;  // by due time, first queued first among equals
        bool stopping = false;
        std::thread thread;
    };

    void serve(Worker& worker);
    Worker* next();

    Log& log_;
    std::vector<std::unique_ptr<Worker>> workers_;
    mutable std::mutex choose_;  // guards next_ and stopped_
    std::size_t next_ = 0;
    bool stopped_ = false;
};

}  // namespace altar
