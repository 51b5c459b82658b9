#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace altar::physics_detail {

// Owns one engine collision object (or rigid body) and whether it is in the engine's world.
// It always leaves the world before it is freed, so the world's pair cache never points at a
// dead object.
template <class T>
class WorldObject {
  public:
    WorldObject() = default;
    explicit WorldObject(std::unique_ptr<T> object) : object_(std::move(object)) {}
    ~WorldObject() { remove(); }
    WorldObject(const WorldObject&) = delete;
    WorldObject& operator=(const WorldObject&) = delete;
    WorldObject& operator=(WorldObject&& other) noexcept {
        if (this != &other) {
            remove();
            object_ = std::move(other.object_);
            world_ = std::exchange(other.world_, nullptr);
        }
        return *this;
    }

    T* get() const { return object_.get(); }
    T* operator->() const { return object_.get(); }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool placed() const { return world_ != nullptr; }

    void place(btDiscreteDynamicsWorld& world, int group, int mask) {
        remove();
        if constexpr (std::is_base_of_v<btRigidBody, T>) {
            world.addRigidBody(object_.get(), group, mask);
        } else {
            world.addCollisionObject(object_.get(), group, mask);
        }
        world_ = &world;
    }
    void remove() {
        if (world_ != nullptr && object_) {
            world_->removeCollisionObject(object_.get());
        }
        world_ = nullptr;
    }
    void reset() {
        remove();
        object_.reset();
    }

  private:
    std::unique_ptr<T> object_;
    btDiscreteDynamicsWorld* world_ = nullptr;
};

}  // namespace altar::physics_detail
