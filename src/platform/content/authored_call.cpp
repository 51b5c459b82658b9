/*
 * Reads, writes, copies and carries out calls that content describes by component and action name.
 * Reading checks the names and the argument at once but leaves the target to a deferred reference,
 * since it is an object path. The argument stays JSON and is read again on each invoke, which also
 * looks up the type, action and component afresh. ArgumentContext serves both moments: it passes
 * on to the codec's context while loading and works from the target's world during a call.
 */
#include "platform/content/authored_call.h"

#include <typeindex>

#include "platform/content/asset_library.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Arguments are read for one call only: they may name assets but never objects.
class ArgumentContext final : public FieldContext {
  public:
    // For checking at load time: errors and lookups go to the context of the field being read,
    // which knows the file.
    explicit ArgumentContext(FieldContext& outer) : outer_(&outer) {}
    // For a real call, when no file is being read: errors go to the world's log, headed by the
    // text of the call.
    ArgumentContext(World& world, std::string call) : world_(&world), call_(std::move(call)) {}

    void error(std::string_view message) override {
        if (outer_ != nullptr) {
            outer_->error(std::string("argument: ") + std::string(message));
        } else {
            world_->log().error(call_ + ": argument: " + std::string(message));
        }
    }
    const Asset* findAsset(std::string_view path, const std::type_info& type) override {
        if (outer_ != nullptr) {
            return outer_->findAsset(path, type);
        }
        if (auto* library = world_->service<AssetLibrary>()) {
            // Passing this context on makes findFor's messages carry the "argument:" prefix as
            // well.
            return library->findFor(path, *this);
        }
        error("no AssetLibrary to find '" + std::string(path) + "'");
        return nullptr;
    }
    void deferReference(std::string, std::function<bool(Object*)>) override {
        // Refused at once and the callback is dropped, because the argument is read right before
        // the call and leaves no later moment to resolve a reference.
        error("an action argument cannot refer to an object");
    }
    Object* remap(Object* original) override { return original; }
    std::string referenceText(const Object*) override { return {}; }
    std::string typeName(const std::type_info& type) override {
        if (outer_ != nullptr) {
            return outer_->typeName(type);
        }
        if (auto* library = world_->service<AssetLibrary>()) {
            return library->typeName(type);
        }
        return type.name();
    }

  private:
    // Each constructor sets one of outer_ and world_. The methods test outer_ and otherwise use
    // world_ unchecked.
    FieldContext* outer_ = nullptr;
    World* world_ = nullptr;
    std::string call_;
};

Component* componentOfType(const SceneObject& o, std::type_index type) {
    for (const auto& c : o.components()) {
        const Component& component = *c;  // typeid of a plain reference: nothing to evaluate
        // The match is on the exact class, so a component derived from the wanted type does not
        // count, nor does one already destroyed.
        if (!component.isDestroyed() && std::type_index(typeid(component)) == type) {
            return c.get();
        }
    }
    return nullptr;
}

}  // namespace

bool AuthoredCall::invoke() const {
    SceneObject* o = target.get();
    if (o == nullptr) {
        return false;
    }
    World& world = o->world();
    const std::string call = "Call " + component + "." + action + " on '" + o->path() + "'";
    const TypeRegistry* types = world.service<TypeRegistry>();
    const TypeRegistry::ComponentType* type =
        types != nullptr ? types->component(component) : nullptr;
    // A world without a TypeRegistry ends here too, with the same message as an unknown name.
    if (type == nullptr) {
        world.log().error(call + ": unknown component type");
        return false;
    }
    const ActionInfo* info = type->info->findAction(action);
    if (info == nullptr) {
        world.log().error(call + ": no such action");
        return false;
    }
    Component* c = componentOfType(*o, type->info->type);
    if (c == nullptr) {
        world.log().error(call + ": the object has no " + component);
        return false;
    }
    ArgumentContext ctx(world, call);
    // The action takes an untyped owner, so it gets the address of the complete object rather than
    // that of its Component base.
    return info->call(dynamic_cast<void*>(c), argument, ctx);
}

bool FieldCodec<AuthoredCall>::read(const FieldJson& j, AuthoredCall& v, FieldContext& ctx) {
    if (!j.is_object()) {
        ctx.error("expected an object with a target, component and action");
        return false;
    }
    // Unknown keys are refused before anything is stored, so a misspelt "argument" is an error and
    // not a call without one.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "component" && key != "action" && key != "argument") {
            ctx.error("unknown key '" + key + "'");
            return false;
        }
    }
    const auto target = j.find("target");
    const auto component = j.find("component");
    const auto action = j.find("action");
    if (target == j.end() || !target->is_string()) {
        ctx.error("expected a target object path");
        return false;
    }
    if (component == j.end() || !component->is_string()) {
        ctx.error("expected a component type name");
        return false;
    }
    if (action == j.end() || !action->is_string()) {
        ctx.error("expected an action name");
        return false;
    }
    // Stored before the names are checked, so `v` may be partly filled when read returns false.
    v.component = component->get<std::string>();
    v.action = action->get<std::string>();
    v.argument = j.contains("argument") ? j["argument"] : FieldJson();

    const TypeInfo* type = ctx.componentType(v.component);
    if (type == nullptr) {
        ctx.error("unknown component type '" + v.component + "'");
        return false;
    }
    const ActionInfo* info = type->findAction(v.action);
    if (info == nullptr) {
        ctx.error(v.component + " has no action '" + v.action + "'");
        return false;
    }
    ArgumentContext argumentCtx(ctx);
    // Tries the argument against the action's parameter now, so that a bad one fails on loading
    // and not at the first click. An action without a check function skips this.
    if (info->check && !info->check(v.argument, argumentCtx)) {
        return false;
    }
    // The callback keeps this address and writes the target through it later, so `v` must not move
    // or be destroyed before references are resolved. A list of calls has to reach its final size
    // first.
    AuthoredCall* call = &v;
    const std::type_index wanted = type->type;
    ctx.deferReference(target->get<std::string>(), [call, wanted](Object* found) {
        auto* o = dynamic_cast<SceneObject*>(found);
        // A path that leads to nothing, to something other than a scene object or to an object
        // without the component fails here, and target stays unset.
        if (o == nullptr || componentOfType(*o, wanted) == nullptr) {
            return false;
        }
        call->target = Handle<SceneObject>(o);
        return true;
    });
    return true;
}

FieldJson FieldCodec<AuthoredCall>::write(const AuthoredCall& v, FieldContext& ctx) {
    FieldJson out = FieldJson::object();
    out["target"] = FieldCodec<Handle<SceneObject>>::write(v.target, ctx);
    out["component"] = v.component;
    out["action"] = v.action;
    // Written even when null; read takes an explicit null and an absent argument alike.
    out["argument"] = v.argument;
    return out;
}

void FieldCodec<AuthoredCall>::copy(const AuthoredCall& from, AuthoredCall& to, FieldContext& ctx) {
    // Only the target needs the context, which may map it to the copied object. Plain assignment
    // would leave a copied button calling the original's target.
    FieldCodec<Handle<SceneObject>>::copy(from.target, to.target, ctx);
    to.component = from.component;
    to.action = from.action;
    to.argument = from.argument;
}

}  // namespace altar
