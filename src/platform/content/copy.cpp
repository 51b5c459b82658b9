/*
 * Copies an object tree in two passes. Before creating anything, copyObject checks the registry,
 * the source, the parent and the component types, so a refusal leaves no half-built copy behind.
 * copyStructure then builds the objects and components, recording in a CopyContext which copy
 * stands for which original, and in a list which components pair up. After that the declared
 * fields are copied, with references looked up in that record, and the requested placement is
 * applied.
 */
#include "platform/content/copy.h"

#include <unordered_map>
#include <vector>

#include "platform/content/template.h"
#include "platform/content/type_name.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Field values are copied once the whole tree exists, so a reference to any object of the
// source tree can be re-pointed to its copy.
class CopyContext final : public FieldContext {
  public:
    // Holds scene objects and components alike, so a handle to either kind finds its copy;
    // copyStructure fills it before the first field is copied.
    std::unordered_map<const Object*, Object*> copies;

    // Copying neither parses content nor writes it, so the reading and writing parts are stubs and
    // remap does the work.
    void error(std::string_view) override {}
    const Asset* findAsset(std::string_view, const std::type_info&) override { return nullptr; }
    void deferReference(std::string, std::function<bool(Object*)>) override {}
    Object* remap(Object* original) override {
        auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
    std::string referenceText(const Object*) override { return {}; }
};

// One copied component with its source, kept so that the field pass can run over a flat list
// instead of walking the tree again.
struct ComponentPair {
    const Component* from;
    Component* to;
    const TypeInfo* info;
};

// The first component of the tree whose type the registry does not know, if any.
const Component* unknownComponent(const SceneObject& o, const TypeRegistry& types) {
    for (const auto& c : o.components()) {
        const Component& component = *c;  // typeid of a plain reference: nothing to evaluate
        if (!component.isDestroyed() && types.componentOf(typeid(component)) == nullptr) {
            return c.get();
        }
    }
    for (const auto& child : o.children()) {
        // A destroyed child is skipped with its whole subtree, as in copyStructure, so an unknown
        // type in there does not refuse the copy.
        if (child->isDestroyed()) {
            continue;
        }
        if (const Component* c = unknownComponent(*child, types)) {
            return c;
        }
    }
    return nullptr;
}

// Destroyed entries count too, which makes this an upper bound for reserving the map: an object
// with two components and one child without components gives 3 + 1 = 4.
std::size_t countObjects(const SceneObject& o) {
    std::size_t n = 1 + o.components().size();
    for (const auto& child : o.children()) {
        n += countObjects(*child);
    }
    return n;
}

SceneObject& copyStructure(World& world, const SceneObject& from, Transform* parent,
                           const TypeRegistry& types, CopyContext& ctx,
                           std::vector<ComponentPair>& pairs) {
    // Taken first: a copy placed under its own source must not copy itself again.
    std::vector<const SceneObject*> children;
    children.reserve(from.children().size());
    for (const auto& child : from.children()) {
        if (!child->isDestroyed()) {
            children.push_back(child.get());
        }
    }
    SceneObject& to = world.createObject(from.name(), parent);
    ctx.copies.emplace(&from, &to);
    to.setTag(from.tag());
    to.setLayer(from.layer());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    if (!from.activeSelf()) {
        to.setActive(false);
    }
    for (const auto& c : from.components()) {
        if (c->isDestroyed()) {
            continue;
        }
        const Component& component = *c;
        const TypeRegistry::ComponentType* type = types.componentOf(typeid(component));
        // The lookup is used without a null test because unknownComponent has already been through
        // the same live components.
        Component& made = type->add(to);
        if (!c->enabled()) {
            made.setEnabled(false);
        }
        ctx.copies.emplace(c.get(), &made);
        pairs.push_back({c.get(), &made, type->info});
    }
    for (const SceneObject* child : children) {
        copyStructure(world, *child, &to.transform(), types, ctx, pairs);
    }
    return to;
}

}  // namespace

SceneObject* copyObject(World& world, const SceneObject& source, const CopyPlacement& where) {
    const TypeRegistry* types = world.service<TypeRegistry>();
    if (types == nullptr) {
        world.log().error("Cannot copy '" + source.name() + "': the world has no TypeRegistry");
        return nullptr;
    }
    if (source.isDestroyed()) {
        world.log().error("Cannot copy '" + source.name() + "': it has been destroyed");
        return nullptr;
    }
    if (where.parent != nullptr && where.parent->object().isDestroyed()) {
        world.log().error("Cannot copy '" + source.name() + "' under a destroyed parent");
        return nullptr;
    }
    if (const Component* unknown = unknownComponent(source, *types)) {
        world.log().error("Cannot copy '" + source.path() + "': component type " +
                          readableTypeName(typeid(*unknown)) + " on '" + unknown->object().path() +
                          "' is not registered");
        return nullptr;
    }

    CopyContext ctx;
    ctx.copies.reserve(countObjects(source));
    std::vector<ComponentPair> pairs;
    world.beginBuild();
    SceneObject& root = copyStructure(world, source, where.parent, *types, ctx, pairs);
    for (const auto& pair : pairs) {
        // A plain conversion from Component* would compile too, but could yield an address inside
        // the object, and the field accessors would then touch the wrong memory.
        const void* from = dynamic_cast<const void*>(pair.from);
        void* to = dynamic_cast<void*>(pair.to);
        for (const auto& field : pair.info->fields) {
            field.copy(from, to, ctx);
        }
    }
    // Runs after copyStructure has set the source's local placement and parent, so the values
    // given here win and world values are applied under the new parent.
    Transform& t = root.transform();
    if (where.position) {
        t.setPosition(*where.position);
    }
    if (where.rotation) {
        t.setRotation(*where.rotation);
    }
    if (where.localScale) {
        t.setLocalScale(*where.localScale);
    }
    world.endBuild();
    // By now fields, references and placement are in place, so the creation steps see a finished
    // tree.
    world.createTree(root);
    return &root;
}

SceneObject* copyTemplate(World& world, const Template& source, const CopyPlacement& where) {
    // The root is dereferenced below, so a template without one has to stop here.
    if (source.root() == nullptr) {
        world.log().error("Cannot copy template '" + source.resourcePath() +
                          "': it could not be loaded");
        return nullptr;
    }
    return copyObject(world, *source.root(), where);
}

}  // namespace altar
