/*
 * Handles the object's place in the tree: it looks children up by index or path, and sends changes
 * of the active flag and new components on to the host.
 */
#include "platform/core/scene_object.h"

#include "platform/core/scene_host.h"

namespace altar {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Just the object's own flag is set here; activeInHierarchy_ is left as it was.
    activeSelf_ = active;
    if (!isDestroyed()) {
        host().onActiveChanged(*this);
    }
}

SceneObject* SceneObject::child(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)].get();
}

SceneObject* SceneObject::childByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

// For "A//B" the segments are "A", an empty one that is skipped, and "B". An empty path returns
// this object. Each step takes the first child of that name and never goes back to try a later one
// with the same name.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) {
            continue;
        }
        current = current->childByName(segment);
        if (current == nullptr) {
            return nullptr;
        }
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::path() const {
    std::string out = name_;
    for (const SceneObject* p = parent_; p != nullptr; p = p->parent_) {
        out = p->name_ + "/" + out;
    }
    return out;
}

Component& SceneObject::attachComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
    // Taken before the move empties the pointer. The object owns the component by the time the
    // host is told.
    Component& ref = *component;
    components_.push_back(std::move(component));
    host().attach(*this, ref, hooks);
    return ref;
}

}  // namespace altar
