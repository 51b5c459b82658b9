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
#include "platform/core/frame_system.h"
#include "platform/core/scene_object.h"

namespace altar {

// Names the component and asset types that content files may use, with their fields and a
// way to make one. The program registers every type once at start-up.
class TypeRegistry : public ServiceBase {
public:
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
        const TypeInfo& info = typeInfoOf<C>(name);
        components_[name] = {&info, [](SceneObject& o) -> Component& { return o.addComponent<C>(); }};
        byType_[std::type_index(typeid(C))] = &info;
    }
    template <class A>
    void addAsset(std::string name) {
        const TypeInfo& info = typeInfoOf<A>(name);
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

private:
    std::unordered_map<std::string, ComponentType> components_;
    std::unordered_map<std::string, AssetType> assets_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

}  // namespace altar
