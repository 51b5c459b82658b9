#include "platform/core/object.h"

#include "platform/core/world.h"

namespace altar {

Object::~Object() {
    // Objects are unbound when destroyed; this only matters for objects freed without ever
    // being destroyed through the world (a scene discarded before its creation steps).
    if (world_ != nullptr && !destroyed_) {
        world_->registry()->remove(id_);
    }
}

std::shared_ptr<const ObjectRegistry> Object::registry() const {
    if (world_ == nullptr) {
        return nullptr;
    }
    return world_->registry();
}

}  // namespace altar
