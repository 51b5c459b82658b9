#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/handle.h"

namespace altar {

class Component;
class Log;
class SceneObject;
struct FrameTime;

// What scene objects and components ask of the world that holds them. The object layer sits
// below the world (timers, tweens and events build on objects, and the world on all of them),
// so objects reach their world through this interface; `World` is its one implementation.
class SceneHost {
  public:
    virtual const std::shared_ptr<ObjectRegistry>& registry() const = 0;
    virtual void attach(SceneObject& object, Component& component, std::uint8_t hooks) = 0;
    virtual void onEnabledChanged(Component& component) = 0;
    virtual void onActiveChanged(SceneObject& object) = 0;
    virtual void setParent(SceneObject& object, SceneObject* parent, bool keepWorldPlacement) = 0;
    virtual void setSiblingIndex(SceneObject& object, int index) = 0;
    virtual const FrameTime& time() const = 0;
    virtual Log& log() = 0;

  protected:
    ~SceneHost() = default;
};

}  // namespace altar
