#pragma once

#include <string>

#include "platform/content/fields.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace altar {

// One call an authored control makes (a button's click list entry): an action declared by a
// component type, on an object of the same scene or template, with an optional argument.
//     {"target": "Canvas/Popup", "component": "LevelPopup", "action": "Close"}
//     {"target": "Canvas/Shop", "component": "Shop", "action": "Buy", "argument": "ItemSO/Apple"}
// Loading checks that the component type declares the action, that the argument reads as the
// action's parameter, and that the target object has a component of exactly that type.
// Copies of the control call the copy of a target inside the copied tree.
struct AuthoredCall {
    Handle<SceneObject> target;
    std::string component;  // registered component type name
    std::string action;
    FieldJson argument;  // null when the action takes none

    // Calls the action on the target's first component of that type. False, with an error
    // line, when the target has no such component, the world no TypeRegistry, or the argument
    // is refused; false without a line when the target is gone.
    bool invoke() const;
};

template <>
struct FieldCodec<AuthoredCall> {
    static bool read(const FieldJson& j, AuthoredCall& v, FieldContext& ctx);
    static FieldJson write(const AuthoredCall& v, FieldContext& ctx);
    static void copy(const AuthoredCall& from, AuthoredCall& to, FieldContext& ctx);
};

}  // namespace altar
