/*
 * Lets a component reach its owning object and its world's services, and reports a changed enabled
 * flag to the host.
 */
#include "platform/core/component.h"

#include "platform/core/scene_host.h"
#include "platform/core/scene_object.h"

namespace altar {

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    // Without an object there is no host to tell, so an early call just stores the flag.
    if (object_ != nullptr && !isDestroyed()) {
        host().onEnabledChanged(*this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !isDestroyed() && object_ != nullptr && object_->activeInHierarchy();
}

const FrameTime& Component::time() const {
    return host().time();
}

Log& Component::log() const {
    return host().log();
}

}  // namespace altar
