/*
 * Runs posted callbacks on a fixed set of worker threads, each with its own queue ordered by due
 * time. Posting picks a worker in turn under one mutex, then queues the call under that worker's
 * mutex and wakes it. Stopping marks the pool first and the workers next, then joins them.
 */
#include "platform/adsdk/callback_threads.h"

#include <exception>
#include <future>
#include <string>

#include "platform/log/log.h"

namespace altar {

CallbackThreads::CallbackThreads(Log& log, std::size_t count) : log_(log) {
    // At least one worker is made even for a count of 0, which the modulo in next() relies on.
    for (std::size_t i = 0; i < (count == 0 ? 1 : count); ++i) {
        workers_.push_back(std::make_unique<Worker>());
    }
    for (auto& w : workers_) {
        Worker* worker = w.get();
        worker->thread = std::thread([this, worker] { serve(*worker); });
    }
}

CallbackThreads::~CallbackThreads() {
    stop();
}

bool CallbackThreads::stopped() const {
    std::lock_guard lock(choose_);
    return stopped_;
}

// Successive calls go to different workers, with three of them 0, 1, 2, 0, so calls posted one
// after another may overlap.
CallbackThreads::Worker* CallbackThreads::next() {
    std::lock_guard lock(choose_);
    if (stopped_) {
        return nullptr;
    }
    Worker* w = workers_[next_].get();
    next_ = (next_ + 1) % workers_.size();
    return w;
}

void CallbackThreads::post(std::function<void()> call, Clock::duration delay) {
    Worker* w = next();
    if (w == nullptr || !call) {
        return;
    }
    {
        std::lock_guard lock(w->mutex);
        // A stop can come between choosing the worker and locking it, so the flag is checked
        // again.
        if (w->stopping) {
            return;
        }
        Item item{Clock::now() + delay, std::move(call)};
        auto at = w->items.end();
        // Only strictly later items are passed, so equal due times keep their posting order: 20
        // added to 10, 20, 30 lands just before 30.
        while (at != w->items.begin() && std::prev(at)->due > item.due) {
            --at;
        }
        w->items.insert(at, std::move(item));
    }
    w->wake.notify_one();
}

void CallbackThreads::runAndWait(std::function<void()> call) {
    if (!call) {
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    post(
        [call = std::move(call), done] {
            // Released however the call ends, so the waiting thread always goes on.
            struct Release {
                std::promise<void>& p;
                // Runs during unwinding too, so a throwing call still releases the waiter; the
                // exception itself is logged by the worker and does not reach the caller.
                ~Release() { p.set_value(); }
            } release{*done};
            call();
        },
        Clock::duration::zero());
    // A call dropped by stop() breaks its promise: that ends the wait too.
    if (finished.valid()) {
        try {
            finished.get();
        } catch (const std::future_error&) {
        }
    }
}

void CallbackThreads::stop() {
    {
        std::lock_guard lock(choose_);
        if (stopped_) {
            return;
        }
        stopped_ = true;
    }
    for (auto& w : workers_) {
        {
            std::lock_guard lock(w->mutex);
            w->stopping = true;
        }
        w->wake.notify_all();
    }
    // A call already running is finished first, while those still queued are dropped. A callback
    // must not get here, since a thread cannot join itself.
    for (auto& w : workers_) {
        if (w->thread.joinable()) {
            w->thread.join();
        }
        w->items.clear();
    }
}

void CallbackThreads::serve(Worker& worker) {
    std::unique_lock lock(worker.mutex);
    while (!worker.stopping) {
        if (worker.items.empty()) {
            worker.wake.wait(lock);
            continue;
        }
        if (worker.items.front().due > Clock::now()) {
            // An earlier item or a stop can end this wait early, so the loop checks everything
            // afresh.
            worker.wake.wait_until(lock, worker.items.front().due);
            continue;
        }
        Item item = std::move(worker.items.front());
        worker.items.pop_front();
        // Unlocked during the call, so a callback can post to this same worker.
        lock.unlock();
        try {
            item.call();
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the whole program.
            log_.error(std::string("Ad network: a callback failed: ") + e.what());
        } catch (...) {
            log_.error("Ad network: a callback failed");
        }
        // Destroys the captures before the mutex is taken again, since their destructors may run
        // arbitrary code.
        item.call = nullptr;
        lock.lock();
    }
}

}  // namespace altar
