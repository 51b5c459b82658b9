/*
 * Builds live objects from the JSON of one content file in two passes. Builder first creates the
 * objects with their transforms, components and children, while TreeContext queues references to
 * other objects. Once the whole file has been built, TreeReader::build resolves the queue against
 * the new roots. Problems are collected in the context rather than ending the work, so one run can
 * report many of them and the verdict comes from ctx.failed() at the end.
 */
#include "platform/content/tree_reader.h"

#include "platform/content/asset_library.h"
#include "platform/content/content_context.h"
#include "platform/content/type_registry.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Objects nested deeper than this are refused: building, copying, dumping and destroying a
// tree all recurse over it, and no authored scene comes near it.
constexpr int kMaxTreeDepth = 100;

// Reads one file's objects: references wait until every object of the file exists.
class TreeContext final : public ContentContext {
  public:
    using ContentContext::ContentContext;

    // A reference waiting for its target, with the object and field it was read from, so that a
    // late error still names the right place.
    struct Pending {
        std::string path;
        std::function<bool(Object*)> assign;
        std::string object;
        std::string field;
    };

    // The current place is saved now because reading moves on before the reference is resolved.
    void deferReference(std::string path, std::function<bool(Object*)> assign) override {
        pending.push_back({std::move(path), std::move(assign), currentObject(), currentField()});
    }

    std::vector<Pending> pending;
};

// Creates objects in the world while a build is open. It holds only references, so the library,
// context and world must outlive it.
class Builder {
  public:
    Builder(AssetLibrary& library, TreeContext& ctx, World& world)
        : types_(library.types()), ctx_(ctx), world_(world) {}

    // Returns nullptr only when json is not an object. After other problems the partly filled
    // object is still returned, and the failure is known only to the context. parentPath is empty
    // for the file's roots, so reported paths start there even when parent is set.
    SceneObject* object(const FieldJson& json, Transform* parent, const std::string& parentPath,
                        std::size_t index, int depth = 1) {
        // A nameless third child of "Canvas" is reported as "Canvas/#2" and is also created under
        // the name "#2", so its own children can still be checked.
        const std::string fallback = "#" + std::to_string(index);
        const std::string prefix = parentPath.empty() ? "" : parentPath + "/";
        if (!json.is_object()) {
            ctx_.problemAt(prefix + fallback, "", "expected an object");
            return nullptr;
        }
        std::string name;
        const auto nameIt = json.find("name");
        if (nameIt == json.end() || !nameIt->is_string()) {
            ctx_.problemAt(prefix + fallback, "name",
                           nameIt == json.end() ? "missing" : "expected a text");
            name = fallback;
        } else {
            name = nameIt->get<std::string>();
        }
        const std::string path = prefix + name;
        // Created before its other keys are read, since the setters, components and children below
        // need a live object.
        SceneObject& o = world_.createObject(name, parent);

        // Components and children are only noted in the loop and built after it, so the order of
        // keys in the file does not matter: components come first, then children.
        const FieldJson* components = nullptr;
        const FieldJson* children = nullptr;
        for (const auto& [key, value] : json.items()) {
            // Sets the place that later errors and deferred references are tied to, so it must
            // come before the value is read.
            ctx_.at(path, key);
            if (key == "name") {
                continue;  // read first, for the paths of everything below
            }
            if (key == "tag") {
                std::string tag;
                // The setter runs only after a successful read; a bad value leaves the new
                // object's default.
                if (FieldCodec<std::string>::read(value, tag, ctx_)) {
                    o.setTag(std::move(tag));
                }
            } else if (key == "layer") {
                int layer = 0;
                if (FieldCodec<int>::read(value, layer, ctx_)) {
                    o.setLayer(layer);
                }
            } else if (key == "active") {
                bool active = true;
                if (FieldCodec<bool>::read(value, active, ctx_)) {
                    o.setActive(active);  // a build is open: no component hears of it
                }
            } else if (key == "transform") {
                transform(value, o.transform(), path);
            } else if (key == "components") {
                components = &value;
            } else if (key == "children") {
                children = &value;
            } else {
                ctx_.error("unknown key");
            }
        }
        if (components != nullptr) {
            // The key loop left the place at its last key, so it is set again here.
            ctx_.at(path, "components");
            if (!components->is_array()) {
                ctx_.error("expected an array");
            } else {
                for (std::size_t i = 0; i < components->size(); ++i) {
                    component((*components)[i], o, path, i);
                }
            }
        }
        if (children != nullptr) {
            ctx_.at(path, "children");
            if (!children->is_array()) {
                ctx_.error("expected an array");
            } else if (depth >= kMaxTreeDepth && !children->empty()) {
                ctx_.error("objects nested deeper than " + std::to_string(kMaxTreeDepth) +
                           " levels");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    // The result is not needed: the child is attached through its parent
                    // transform, and a refused entry does not stop its siblings.
                    object((*children)[i], &o.transform(), path, i, depth + 1);
                }
            }
        }
        return &o;
    }

  private:
    // Keys left out keep the transform's present values, and each part is set only when its value
    // reads well.
    void transform(const FieldJson& json, Transform& t, const std::string& path) {
        if (!json.is_object()) {
            ctx_.error("expected an object");
            return;
        }
        for (const auto& [key, value] : json.items()) {
            ctx_.at(path, "transform", key);
            if (key == "position") {
                Vec3 p;
                if (FieldCodec<Vec3>::read(value, p, ctx_)) {
                    t.setLocalPosition(p);
                }
            } else if (key == "rotation") {
                // The length picks the form: [0, 90, 0] is read as euler angles in degrees, [0, 0,
                // 0, 1] as a quaternion in x, y, z, w order.
                if (value.is_array() && value.size() == 3) {
                    Vec3 euler;
                    if (FieldCodec<Vec3>::read(value, euler, ctx_)) {
                        t.setLocalEulerAngles(euler);
                    }
                } else if (value.is_array() && value.size() == 4) {
                    Quat q;
                    if (FieldCodec<Quat>::read(value, q, ctx_)) {
                        t.setLocalRotation(q);
                    }
                } else {
                    ctx_.error("expected 3 euler angles in degrees or a quaternion of 4 numbers");
                }
            } else if (key == "scale") {
                Vec3 s;
                if (FieldCodec<Vec3>::read(value, s, ctx_)) {
                    t.setLocalScale(s);
                }
            } else {
                ctx_.error("unknown key");
            }
        }
    }

    void component(const FieldJson& json, SceneObject& o, const std::string& path, std::size_t i) {
        // Errors use the index until the type is known, such as "components[2].type"; after that
        // they use the type name.
        const std::string where = "components[" + std::to_string(i) + "]";
        if (!json.is_object()) {
            ctx_.problemAt(path, where, "expected an object with a type");
            return;
        }
        const auto typeIt = json.find("type");
        if (typeIt == json.end() || !typeIt->is_string()) {
            ctx_.problemAt(path, where + ".type",
                           typeIt == json.end() ? "missing" : "expected a text");
            return;
        }
        const std::string typeName = typeIt->get<std::string>();
        const TypeRegistry::ComponentType* type = types_.component(typeName);
        if (type == nullptr) {
            ctx_.problemAt(path, typeName, "unknown component type");
            return;
        }
        // The component is added before its settings are read, so it stays on the object even if
        // some of them are wrong.
        Component& c = type->add(o);
        // Points to the complete object rather than its Component base, because the type-erased
        // field readers take a plain address.
        void* owner = dynamic_cast<void*>(&c);
        for (const auto& [key, value] : json.items()) {
            if (key == "type") {
                continue;
            }
            ctx_.at(path, typeName, key);
            if (key == "enabled") {
                bool enabled = true;
                if (FieldCodec<bool>::read(value, enabled, ctx_)) {
                    c.setEnabled(enabled);
                }
            } else if (key == "fields") {
                if (!value.is_object()) {
                    ctx_.error("expected an object");
                    continue;
                }
                for (const auto& [name, fieldValue] : value.items()) {
                    // Set for each field, so a reference deferred by the read below remembers
                    // exactly this one.
                    ctx_.at(path, typeName, name);
                    const FieldInfo* field = type->info->findField(name);
                    if (field == nullptr) {
                        ctx_.error("unknown field");
                        continue;
                    }
                    field->read(owner, fieldValue, ctx_);
                }
            } else {
                ctx_.error("unknown key");
            }
        }
    }

    TypeRegistry& types_;
    TreeContext& ctx_;
    World& world_;
};

// "Canvas/Panel/Text": the first segment names one of the file's root objects.
SceneObject* findInFile(const std::vector<SceneObject*>& roots, std::string_view path) {
    // Leading slashes are skipped, so "/Canvas/Panel" means the same as "Canvas/Panel".
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "Canvas/Panel/Text" splits into "Canvas" and "Panel/Text"; a path without a slash leaves the
    // rest empty.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (SceneObject* root : roots) {
        if (root->name() == first) {
            // Several roots may share a name. When the rest of the path is not found under one,
            // the search goes on to the next, and the first full match wins.
            if (SceneObject* found = root->find(rest)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

TreeReader::TreeReader(AssetLibrary& library, std::string file)
    : library_(library), file_(std::move(file)) {}

bool TreeReader::build(World& world, const FieldJson& objects, Transform* parent,
                       std::vector<SceneObject*>& built) {
    TreeContext ctx(library_, file_);
    // Checked before beginBuild, so this early return leaves no build open.
    if (!objects.is_array()) {
        ctx.problemAt("", "objects", "expected an array");
        return false;
    }
    world.beginBuild();
    Builder builder(library_, ctx, world);
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (SceneObject* o = builder.object(objects[i], parent, "", i)) {
            roots.push_back(o);
        }
    }
    // Runs after all roots exist, so a reference may point to an object further down the file.
    // Only this file's roots are searched. An assign callback must not defer another reference, as
    // that would grow the vector being walked.
    for (auto& p : ctx.pending) {
        // Puts back the place where the reference was read, so both errors below name that field.
        ctx.at(p.object, p.field);
        SceneObject* target = findInFile(roots, p.path);
        if (target == nullptr) {
            ctx.error("no object at '" + p.path + "'");
        } else if (!p.assign(target)) {
            ctx.error("'" + p.path + "' has no component of the wanted type");
        }
    }
    world.endBuild();
    // Roots are appended even after a failure, behind whatever built already held, so the caller
    // can find and discard them.
    built.insert(built.end(), roots.begin(), roots.end());
    return !ctx.failed();
}

}  // namespace altar
