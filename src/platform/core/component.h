#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace altar {

class SceneObject;
class Transform;

// Which per-frame hooks a component type overrides; only those are dispatched each frame.
enum ComponentHook : std::uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookPhysicsStep = 4 };
class Log;
struct FrameTime;

// Base of every behaviour placed on a scene object.
//
// The world calls the lifecycle hooks below in one fixed order (docs/ARCHITECTURE.md):
//   onCreate      once, when the object is first active (before any start of its scene);
//   onEnable      after onCreate and whenever it becomes enabled and active again;
//   onStart       once, before the first onUpdate, only while enabled and active;
//   onPhysicsStep on each fixed physics step; onUpdate each frame; onLateUpdate after all
//                 updates of the frame;
//   onDisable     when disabled, deactivated or destroyed while enabled;
//   onDestroy     once, when destroyed (only if onCreate ran).
// The hooks are public so the world can tell which ones a type overrides (only those get
// dispatched per frame); game code never calls them itself.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onPhysicsStep() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }
    bool isCreated() const { return created_; }

    // Shortcuts to the world's services most components need.
    const FrameTime& time() const;
    Log& log() const;

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

  private:
    friend class World;
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order across the world, for stable results
    std::uint8_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool running_ = false;  // onEnable has been delivered and onDisable not yet
    std::int32_t updateSlot_ = -1;
    std::int32_t lateSlot_ = -1;
    std::int32_t physicsSlot_ = -1;
    std::int32_t startSlot_ = -1;
    std::int32_t typeSlot_ = -1;
};

template <class T>
constexpr std::uint8_t componentHooksOf() {
    std::uint8_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), decltype(&Component::onUpdate)>) {
        hooks |= kHookUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), decltype(&Component::onLateUpdate)>) {
        hooks |= kHookLateUpdate;
    }
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep),
                                  decltype(&Component::onPhysicsStep)>) {
        hooks |= kHookPhysicsStep;
    }
    return hooks;
}

}  // namespace altar
