#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/world/frame_system.h"

namespace altar {

// Names the component and asset types that content files may use, with their fields and a
// way to make one. The program registers every type once at start-up.
class TypeRegistry : public ServiceBase {
  public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    struct ComponentType {
        const TypeInfo* info;
        std::function<Component&(SceneObject&)> add;  // adds a fresh one to the object
    };
    struct AssetType {
        const TypeInfo* info;
        std::function<std::unique_ptr<Asset>()> make;
    };

    template <class C>
    void addComponent(std::string name) {
        const TypeInfo& info = named(typeInfoOf<C>(name), name);
        components_[name] = {&info,
                             [](SceneObject& o) -> Component& { return o.addComponent<C>(); }};
        byType_[std::type_index(typeid(C))] = &info;
        componentsByType_[std::type_index(typeid(C))] = &components_[name];
    }
    template <class A>
    void addAsset(std::string name) {
        const TypeInfo& info = named(typeInfoOf<A>(name), name);
        assets_[name] = {&info, [] { return std::make_unique<A>(); }};
        byType_[std::type_index(typeid(A))] = &info;
    }

    const ComponentType* component(std::string_view name) const {
        auto it = components_.find(std::string(name));
        return it == components_.end() ? nullptr : &it->second;
    }
    const AssetType* asset(std::string_view name) const {
        auto it = assets_.find(std::string(name));
        return it == assets_.end() ? nullptr : &it->second;
    }
    // The declared type of a live component or asset (by its dynamic type).
    const TypeInfo* infoOf(const std::type_info& type) const {
        auto it = byType_.find(std::type_index(type));
        return it == byType_.end() ? nullptr : it->second;
    }
    // The registered component type of a live component (by its dynamic type), for copies.
    const ComponentType* componentOf(const std::type_info& type) const {
        auto it = componentsByType_.find(std::type_index(type));
        return it == componentsByType_.end() ? nullptr : it->second;
    }

  private:
    // The field list is built once per type; the registry keeps its own copy under the name
    // it was registered by, so the name is right even if the list was first built unnamed.
    const TypeInfo& named(const TypeInfo& info, const std::string& name) {
        if (info.name == name) {
            return info;
        }
        auto copy = std::make_unique<TypeInfo>(info);
        copy->name = name;
        owned_.push_back(std::move(copy));
        return *owned_.back();
    }

    std::unordered_map<std::string, ComponentType> components_;
    std::unordered_map<std::string, AssetType> assets_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::unordered_map<std::type_index, const ComponentType*> componentsByType_;
    std::vector<std::unique_ptr<TypeInfo>> owned_;
};

}  // namespace altar
