#pragma once

#include <memory>

#include "platform/core/handle.h"

namespace altar {

class SceneHost;
class World;

// Common base of scene objects and components: what a handle can point at. An object is
// bound to its world when it joins it and unbound (its handles empty) when it is destroyed.
class Object {
  public:
    Object() = default;
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    // The same world seen from the object layer, for the object layer's own code.
    SceneHost& host() const { return *host_; }
    bool isDestroyed() const { return destroyed_; }

    std::shared_ptr<const ObjectRegistry> registry() const;
    ObjectRegistry::Id id() const { return id_; }

  private:
    friend class World;

    World* world_ = nullptr;
    SceneHost* host_ = nullptr;
    ObjectRegistry::Id id_{};
    bool destroyed_ = false;
    bool destroyQueued_ = false;
};

}  // namespace altar
