/*
 * Gives each object a slot id and retires it on removal, so a reused slot never matches the old
 * id.
 */
#include "platform/core/handle.h"

#include "platform/core/object.h"

namespace altar {

ObjectRegistry::Id ObjectRegistry::add(Object* object) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::remove(Id id) {
    // A stale id stops here, so one slot cannot enter the free list twice.
    if (find(id) == nullptr) {
        return;
    }
    Slot& slot = slots_[id.index];
    slot.object = nullptr;
    // Id {3, 1} stops matching, and a reuse of slot 3 returns {3, 2}.
    ++slot.generation;
    free_.push_back(id.index);
}

namespace detail {
std::shared_ptr<const ObjectRegistry> registryOf(const Object& object) {
    return object.registry();
}
ObjectRegistry::Id idOf(const Object& object) {
    return object.id();
}
}  // namespace detail

}  // namespace altar
