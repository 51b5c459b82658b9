/*
 * Walks live scene objects recursively and turns them into JSON without changing them. dumpTree
 * and dumpObject look up the world's TypeRegistry and pass it down with one DumpContext; dump then
 * writes an object, its components and its children, depth first. Fields are written through the
 * registry's type-erased descriptions, which call back into the context when a reference needs
 * text.
 */
#include "platform/content/scene_dump.h"

#include "platform/content/type_name.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {

namespace {

class DumpContext final : public FieldContext {
  public:
    // Dumping only writes fields, so the reading half of the interface is stubbed: errors and
    // deferred references are dropped and no asset is found.
    void error(std::string_view) override {}
    const Asset* findAsset(std::string_view, const std::type_info&) override { return nullptr; }
    void deferReference(std::string, std::function<bool(Object*)>) override {}
    Object* remap(Object* original) override { return original; }
    // A component is written as the path of the object that holds it, so the text alone does not
    // tell the two apart. Null fails both casts and gives an empty string.
    std::string referenceText(const Object* target) override {
        if (const auto* o = dynamic_cast<const SceneObject*>(target)) {
            return o->path();
        }
        if (const auto* c = dynamic_cast<const Component*>(target)) {
            return c->object().path();
        }
        return {};
    }
};

FieldJson floats(std::initializer_list<float> values) {
    FieldJson out = FieldJson::array();
    for (float v : values) {
        out.push_back(detail::floatJson(v));
    }
    return out;
}

// Destroyed components and children are left out here, but the object passed in is not checked;
// that is up to the caller.
FieldJson dump(const SceneObject& o, const TypeRegistry* types, DumpContext& ctx) {
    FieldJson out = FieldJson::object();
    out["name"] = o.name();
    out["tag"] = o.tag();
    out["layer"] = o.layer();
    out["active"] = o.activeSelf();
    const Transform& t = o.transform();
    const Vec3 p = t.localPosition();
    const Quat r = t.localRotation();
    const Vec3 s = t.localScale();
    out["transform"] = {{"position", floats({p.x, p.y, p.z})},
                        {"rotation", floats({r.x, r.y, r.z, r.w})},
                        {"scale", floats({s.x, s.y, s.z})}};
    FieldJson components = FieldJson::array();
    for (const auto& c : o.components()) {
        if (c->isDestroyed()) {
            continue;
        }
        const Component& component = *c;  // typeid of a plain reference: nothing to evaluate
        const TypeInfo* info = types != nullptr ? types->infoOf(typeid(component)) : nullptr;
        FieldJson entry = FieldJson::object();
        entry["type"] = info != nullptr ? info->name : readableTypeName(typeid(component));
        entry["enabled"] = c->enabled();
        FieldJson fields = FieldJson::object();
        if (info != nullptr) {
            // The cast to void gives the address of the complete object, whatever its concrete
            // class. The type-erased field writers need that address, as a base pointer could
            // differ from it.
            const void* owner = dynamic_cast<const void*>(c.get());
            for (const auto& field : info->fields) {
                fields[field.name] = field.write(owner, ctx);
            }
        }
        // For an unregistered type this is still an empty object, so the key is present in every
        // entry.
        entry["fields"] = std::move(fields);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    FieldJson children = FieldJson::array();
    for (const auto& child : o.children()) {
        if (!child->isDestroyed()) {
            children.push_back(dump(*child, types, ctx));
        }
    }
    out["children"] = std::move(children);
    return out;
}

FieldJson dumpScene(const Scene& scene, const TypeRegistry* types, DumpContext& ctx) {
    FieldJson objects = FieldJson::array();
    for (const auto& root : scene.roots()) {
        if (!root->isDestroyed()) {
            objects.push_back(dump(*root, types, ctx));
        }
    }
    return {{"name", scene.name()}, {"objects", std::move(objects)}};
}

}  // namespace

FieldJson dumpObject(const SceneObject& object) {
    DumpContext ctx;
    // A destroyed object is not asked for its world. Without a registry its components get
    // readable type names and empty fields.
    const TypeRegistry* types =
        object.isDestroyed() ? nullptr : object.world().service<TypeRegistry>();
    return dump(object, types, ctx);
}

FieldJson dumpTree(World& world) {
    DumpContext ctx;
    const TypeRegistry* types = world.service<TypeRegistry>();
    FieldJson scenes = FieldJson::array();
    scenes.push_back(dumpScene(world.activeScene(), types, ctx));
    scenes.push_back(dumpScene(world.persistentScene(), types, ctx));
    return {{"scenes", std::move(scenes)}};
}

}  // namespace altar
