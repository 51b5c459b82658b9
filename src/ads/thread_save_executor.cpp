/*
 * Moves tasks from other threads through a locked queue to onUpdate, which drains it and then
 * disables the component. A push raises the pending flag, which AdsRuntime takes down as it
 * enables the executor again. Both Ensure and onCreate add that service if it is absent, since
 * without it nothing here would wake the executor.
 */
#include "ads/thread_save_executor.h"

#include <exception>
#include <string>
#include <utility>

#include "ads/ads_runtime.h"
#include "platform/core/scene_object.h"
#include "platform/log/log.h"
#include "platform/world/world.h"

namespace altar {

ThreadSaveExecutor::TaskList ThreadSaveExecutor::Tasks;
Handle<ThreadSaveExecutor> ThreadSaveExecutor::Instance;

void ThreadSaveExecutor::TaskList::push(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    // Raised after the task is in the list, so a thread that sees the flag can find the task.
    pending_.store(true);
}

std::optional<ThreadSaveExecutor::Task> ThreadSaveExecutor::TaskList::takeFirst() {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) {
        return std::nullopt;
    }
    Task first = std::move(tasks_.front());
    tasks_.pop_front();
    return first;
}

std::size_t ThreadSaveExecutor::TaskList::size() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void ThreadSaveExecutor::TaskList::clear() {
    // Declared outside the lock's scope, so the tasks are destroyed after the mutex is released
    // and a captured object's destructor may push without deadlocking.
    std::deque<Task> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
    pending_.store(false);
}

void ThreadSaveExecutor::Execute(Task task) {
    if (!task) {
        return;
    }
    Tasks.push(std::move(task));
}

void ThreadSaveExecutor::Ensure(World& world) {
    if (world.service<AdsRuntime>() == nullptr) {
        world.addService<AdsRuntime>();
    }
    if (Instance) {
        return;
    }
    SceneObject& o = world.createObject("ThreadSaveExecutor");
    world.keepAcrossScenes(o);
    o.addComponent<ThreadSaveExecutor>();
}

void ThreadSaveExecutor::ResetStaticData() {
    Tasks.clear();
    Instance = nullptr;
}

void ThreadSaveExecutor::onCreate() {
    Instance = this;
    if (world().service<AdsRuntime>() == nullptr) {
        world().addService<AdsRuntime>();
    }
}

void ThreadSaveExecutor::onUpdate() {
    // takeFirst gives up the lock before the task runs, so a task may itself call Execute.
    while (auto task = Tasks.takeFirst()) {
        if (!*task) {
            continue;
        }
        try {
            (*task)();
        } catch (const std::exception& e) {
            log().error(std::string("ThreadSaveExecutor: a task failed: ") + e.what());
        } catch (...) {
            log().error("ThreadSaveExecutor: a task failed");
        }
    }
    // A push after the last take leaves the flag up, so the next frame's check enables this again.
    setEnabled(false);
}

}  // namespace altar
