#include "platform/core/object.h"

#include "platform/core/scene_host.h"

namespace altar {

Object::~Object() {
    // Objects are unbound when destroyed; this only matters for objects freed without ever
    // being destroyed through the world (a scene discarded before its creation steps).
    if (host_ != nullptr && !destroyed_) {
        host_->registry()->remove(id_);
    }
}

std::shared_ptr<const ObjectRegistry> Object::registry() const {
    if (host_ == nullptr) {
        return nullptr;
    }
    return host_->registry();
}

}  // namespace altar
