#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace altar {

class World;

// Carries work from the ad network's threads to the main thread: `Execute` (any thread)
// queues a task, and the executor runs the queued tasks on the main thread once per frame,
// oldest first, including tasks queued while it runs them. With nothing queued it disables
// itself; the main thread wakes it in the next frame's main-thread work once a task arrives.
// A task that throws is logged and the rest still run.
class ThreadSaveExecutor : public Component {
  public:
    using Task = std::function<void()>;

    // The queue: appending and taking the first entry under one lock; `pending` tells the main
    // thread that something was queued.
    class TaskList {
      public:
        void push(Task task);
        // The first task, removed; nullopt when the list is empty.
        std::optional<Task> takeFirst();
        std::size_t size() const;
        bool empty() const { return size() == 0; }
        // True once after tasks were pushed.
        bool takePending() { return pending_.exchange(false); }
        void clear();

      private:
        mutable std::mutex mutex_;
        std::deque<Task> tasks_;
        std::atomic<bool> pending_{false};
    };

    static TaskList Tasks;
    static Handle<ThreadSaveExecutor> Instance;

    template <class F>
    static void describe(F&) {}

    // Any thread. A null task is ignored.
    static void Execute(Task task);
    // Main thread: makes the executor, kept across scene loads, when no live one exists.
    static void Ensure(World& world);
    // When a world ends: the queue and the instance are dropped.
    static void ResetStaticData();

    void onCreate() override;
    void onUpdate() override;
};

}  // namespace altar
