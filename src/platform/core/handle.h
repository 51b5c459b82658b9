#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace altar {

class Object;

// Slot table behind every handle. A slot's generation is advanced whenever its object is
// destroyed, so a handle taken earlier no longer matches and reads as empty instead of
// pointing at freed or reused memory.
class ObjectRegistry {
  public:
    struct Id {
        std::uint32_t index = 0;
        std::uint32_t generation = 0;
        constexpr bool operator==(const Id&) const = default;
    };

    Id add(Object* object);
    void remove(Id id);
    Object* find(Id id) const {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;  // starts at 1 so a default Id never matches
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

namespace detail {
std::shared_ptr<const ObjectRegistry> registryOf(const Object& object);
ObjectRegistry::Id idOf(const Object& object);
}  // namespace detail

// A reference to a scene object or component (or an interface a component implements) that
// reads as empty once the target is destroyed. Copies are cheap; keep handles, not pointers,
// in anything that can outlive the target.
template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}             // NOLINT: lets `Handle<T> h = nullptr` read naturally
    Handle(T* target) { bind(target); }   // NOLINT: handles are taken from live pointers
    Handle(T& target) { bind(&target); }  // NOLINT

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) {  // NOLINT
        bind(other.get());
    }

    T* get() const {
        if (!registry_) {
            return nullptr;
        }
        Object* object = registry_->find(id_);
        if (object == nullptr) {
            return nullptr;
        }
        // The slot still holds the object the handle was taken from, so the pointer found
        // when binding (for an interface, through one cast then) is still the right one.
        return target_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        registry_.reset();
        id_ = {};
        target_ = nullptr;
    }

    // Two handles are equal when they were taken from the same object (alive or not).
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return id_ == other.id_ && registry_ == other.registry_;
    }
    bool operator==(const T* other) const { return get() == other; }

  private:
    template <class U>
    friend class Handle;

    void bind(T* target) {
        if (target == nullptr) {
            return;
        }
        const Object* object;
        if constexpr (std::is_base_of_v<Object, T>) {
            object = target;
        } else {
            object = dynamic_cast<const Object*>(target);
        }
        if (object == nullptr) {
            return;
        }
        registry_ = detail::registryOf(*object);
        id_ = detail::idOf(*object);
        target_ = target;
    }

    std::shared_ptr<const ObjectRegistry> registry_;
    ObjectRegistry::Id id_;
    T* target_ = nullptr;  // meaningful only while the registry finds the id
};

// Drops every handle whose target is gone; returns how many were dropped.
template <class T>
std::size_t dropDead(std::vector<Handle<T>>& handles) {
    return std::erase_if(handles, [](const Handle<T>& h) { return !h; });
}

}  // namespace altar
