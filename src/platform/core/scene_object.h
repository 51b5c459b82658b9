#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace altar {

class Scene;

// An object in a scene: a name, tag and layer, an active flag, a transform, its components
// and its children. It owns its children and components; the scene owns its root objects.
class SceneObject final : public Object {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Hierarchy. Children are in sibling order and include inactive ones.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* child(int index) const;
    SceneObject* childByName(std::string_view name) const;
    // "A/B/C" below this object; empty segments are ignored.
    SceneObject* find(std::string_view path) const;
    // Path from the scene root, "Canvas/Popup/Button".
    std::string path() const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Components, in the order they were added.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attachComponent(std::move(component), componentHooksOf<T>());
        return ref;
    }
    // For factories that build a component of a type known only at run time.
    Component& attachComponent(std::unique_ptr<Component> component, std::uint8_t hooks);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // By type, base type or interface.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    // This object first, then its descendants depth first in sibling order. Inactive
    // objects are skipped unless asked for (this object itself is always searched).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeInHierarchy_) {
                continue;
            }
            if (T* t = child->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

  private:
    friend class World;
    friend class Transform;

    template <class T>
    void collect(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (c->isDestroyed()) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
    }
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        collect<T>(out);
        for (const auto& child : children_) {
            if (includeInactive || child->activeInHierarchy_) {
                child->collectInChildren<T>(out, includeInactive);
            }
        }
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return object_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return object_->getComponentInParent<T>();
}

}  // namespace altar
