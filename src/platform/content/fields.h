#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/content/asset.h"
#include "platform/content/field_codec.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec.h"

namespace altar {

// Declared fields: every component, asset and saved record lists its authored fields once,
//
//     template <class F> static void describe(F& f) {
//         BaseCounter::describe(f);                // base fields first
//         f.field("recipeList", &ScoreCounter::recipeList);
//         f.field("percentText", &ScoreCounter::percentText);
//         f.action("Craft", &ScoreCounter::Craft);  // callable from authored controls
//     }
//
// and that one list, in declaration order, drives loading from content files, copying of
// objects and templates, the JSON dump of a scene, and the JSON form of saved records.

struct TypeInfo;

// What a codec needs from whoever is reading, writing or copying fields. The content loader,
// the copier and the dumper each provide one; plain records need none of the reference parts.
class FieldContext {
  public:
    virtual ~FieldContext() = default;

    // Reading: report a problem with the current field ("expected a number").
    virtual void error(std::string_view message) = 0;
    // Reading: the asset at a resource path, of the given type or a type derived from it;
    // nullptr (after reporting) when there is none.
    virtual const Asset* findAsset(std::string_view path, const std::type_info& type) = 0;
    // Reading: object and component references are resolved once the whole tree is built.
    // `assign` receives the object found at `path` (relative to the root of the file being
    // read) and the component type wanted (typeid(SceneObject) for the object itself); it
    // returns false when the target is not of the wanted kind.
    virtual void deferReference(std::string path, std::function<bool(Object*)> assign) = 0;

    // Copying: the copy of `original` when it lies inside the tree being copied, otherwise
    // `original` itself (references outside the copied tree stay as they are).
    virtual Object* remap(Object* original) = 0;

    // Writing: how a reference is written ("Canvas/Panel/Text" or "Canvas/Panel/Text#Text").
    virtual std::string referenceText(const Object* target) = 0;

    // Reading: the declared type of a component type named in content (authored calls name
    // the component they call); nullptr when the name is unknown or the reader has no types.
    virtual const TypeInfo* componentType(std::string_view /*name*/) { return nullptr; }
    // Reading: the name content uses for a type, for error texts ("ItemObjectSO").
    virtual std::string typeName(const std::type_info& type) { return type.name(); }
    // Reading: whether a scene of that name is in the build list; readers that do not know
    // the build list accept every name.
    virtual bool knowsScene(std::string_view /*name*/) { return true; }
};

// ---- codecs: how a value of each field type is read, written and copied ----------------

template <>
struct FieldCodec<bool> {
    static bool read(const FieldJson& j, bool& v, FieldContext& ctx) {
        if (!j.is_boolean()) {
            ctx.error("expected true or false");
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static FieldJson write(const bool& v, FieldContext&) { return v; }
    static void copy(const bool& from, bool& to, FieldContext&) { to = from; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const FieldJson& j, T& v, FieldContext& ctx) {
        if (!j.is_number_integer()) {
            ctx.error("expected a whole number");
            return false;
        }
        if constexpr (std::is_signed_v<T>) {
            // A number above the signed 64-bit range arrives unsigned: read as signed it
            // would wrap (18446744073709551615 to -1).
            if (j.is_number_unsigned() &&
                j.get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
                ctx.error("number out of range");
                return false;
            }
            const auto x = j.get<std::int64_t>();
            if (x < std::numeric_limits<T>::min() || x > std::numeric_limits<T>::max()) {
                ctx.error("number out of range");
                return false;
            }
            v = static_cast<T>(x);
        } else {
            if (j.is_number_unsigned() || j.get<std::int64_t>() >= 0) {
                const auto x = j.get<std::uint64_t>();
                if (x > std::numeric_limits<T>::max()) {
                    ctx.error("number out of range");
                    return false;
                }
                v = static_cast<T>(x);
            } else {
                ctx.error("expected a number of at least 0");
                return false;
            }
        }
        return true;
    }
    static FieldJson write(const T& v, FieldContext&) { return v; }
    static void copy(const T& from, T& to, FieldContext&) { to = from; }
};

namespace detail {
// A float is written with the fewest digits that read back as the same float (0.1f as 0.1,
// not 0.10000000149011612), so dumps and written files stay readable and compare exactly.
inline FieldJson floatJson(float v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);
    if (result.ec != std::errc()) {
        return static_cast<double>(v);
    }
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}
inline FieldJson floatJson(double v) {
    return v;
}
inline FieldJson floatJson(long double v) {
    return static_cast<double>(v);
}

// A JSON number as a finite value of the float type T; false when it has none (1e39 for a
// float would become infinity).
template <class T>
bool finiteNumber(const FieldJson& j, T& out) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || d > static_cast<double>(std::numeric_limits<T>::max()) ||
        d < -static_cast<double>(std::numeric_limits<T>::max())) {
        return false;
    }
    out = static_cast<T>(d);
    return true;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const FieldJson& j, T& v, FieldContext& ctx) {
        if (!j.is_number()) {
            ctx.error("expected a number");
            return false;
        }
        if (!detail::finiteNumber(j, v)) {
            ctx.error("number out of range");
            return false;
        }
        return true;
    }
    static FieldJson write(const T& v, FieldContext&) { return detail::floatJson(v); }
    static void copy(const T& from, T& to, FieldContext&) { to = from; }
};

// Enumerations are written as their number.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool read(const FieldJson& j, T& v, FieldContext& ctx) {
        U u{};
        if (!FieldCodec<U>::read(j, u, ctx)) {
            return false;
        }
        v = static_cast<T>(u);
        return true;
    }
    static FieldJson write(const T& v, FieldContext&) { return static_cast<U>(v); }
    static void copy(const T& from, T& to, FieldContext&) { to = from; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(const FieldJson& j, std::string& v, FieldContext& ctx) {
        if (!j.is_string()) {
            ctx.error("expected a text");
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static FieldJson write(const std::string& v, FieldContext&) { return v; }
    static void copy(const std::string& from, std::string& to, FieldContext&) { to = from; }
};

template <>
struct FieldCodec<SceneRef> {
    static bool read(const FieldJson& j, SceneRef& v, FieldContext& ctx) {
        if (!j.is_string()) {
            ctx.error("expected a scene name");
            return false;
        }
        v.sceneName = j.get<std::string>();
        if (!v.sceneName.empty() && !ctx.knowsScene(v.sceneName)) {
            ctx.error("no scene '" + v.sceneName + "' in the build list");
            return false;
        }
        return true;
    }
    static FieldJson write(const SceneRef& v, FieldContext&) { return v.sceneName; }
    static void copy(const SceneRef& from, SceneRef& to, FieldContext&) { to = from; }
};

namespace detail {
inline bool readFloats(const FieldJson& j, float* out, std::size_t n, FieldContext& ctx) {
    if (!j.is_array() || j.size() != n) {
        ctx.error("expected an array of " + std::to_string(n) + " numbers");
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) {
            ctx.error("expected an array of " + std::to_string(n) + " numbers");
            return false;
        }
        if (!finiteNumber(j[i], out[i])) {
            ctx.error("number out of range");
            return false;
        }
    }
    return true;
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static bool read(const FieldJson& j, Vec2& v, FieldContext& ctx) {
        return detail::readFloats(j, &v.x, 2, ctx);
    }
    static FieldJson write(const Vec2& v, FieldContext&) {
        return FieldJson::array({detail::floatJson(v.x), detail::floatJson(v.y)});
    }
    static void copy(const Vec2& from, Vec2& to, FieldContext&) { to = from; }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(const FieldJson& j, Vec3& v, FieldContext& ctx) {
        return detail::readFloats(j, &v.x, 3, ctx);
    }
    static FieldJson write(const Vec3& v, FieldContext&) {
        return FieldJson::array(
            {detail::floatJson(v.x), detail::floatJson(v.y), detail::floatJson(v.z)});
    }
    static void copy(const Vec3& from, Vec3& to, FieldContext&) { to = from; }
};
template <>
struct FieldCodec<Quat> {
    static bool read(const FieldJson& j, Quat& v, FieldContext& ctx) {
        return detail::readFloats(j, &v.x, 4, ctx);
    }
    static FieldJson write(const Quat& v, FieldContext&) {
        return FieldJson::array({detail::floatJson(v.x), detail::floatJson(v.y),
                                 detail::floatJson(v.z), detail::floatJson(v.w)});
    }
    static void copy(const Quat& from, Quat& to, FieldContext&) { to = from; }
};
template <>
struct FieldCodec<Color> {
    static bool read(const FieldJson& j, Color& v, FieldContext& ctx) {
        return detail::readFloats(j, &v.r, 4, ctx);
    }
    static FieldJson write(const Color& v, FieldContext&) {
        return FieldJson::array({detail::floatJson(v.r), detail::floatJson(v.g),
                                 detail::floatJson(v.b), detail::floatJson(v.a)});
    }
    static void copy(const Color& from, Color& to, FieldContext&) { to = from; }
};

// Assets by resource path ("ItemSO/Apple"); null is written and read as null.
template <class A>
struct FieldCodec<const A*, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static bool read(const FieldJson& j, const A*& v, FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) {
            ctx.error("expected an asset path");
            return false;
        }
        const std::string path = j.get<std::string>();
        const Asset* found = ctx.findAsset(path, typeid(A));
        if (found == nullptr) {
            return false;  // the context has said why
        }
        v = dynamic_cast<const A*>(found);
        if (v == nullptr) {
            ctx.error("'" + path + "' is a " + ctx.typeName(typeid(*found)) + ", not a " +
                      ctx.typeName(typeid(A)));
            return false;
        }
        return true;
    }
    static FieldJson write(const A* const& v, FieldContext&) {
        return v != nullptr ? FieldJson(v->resourcePath()) : FieldJson(nullptr);
    }
    static void copy(const A* const& from, const A*& to, FieldContext&) { to = from; }
};

// Objects and components of the same scene or template by path; re-pointed into a copy.
template <class T>
struct FieldCodec<Handle<T>> {
    static bool read(const FieldJson& j, Handle<T>& v, FieldContext& ctx) {
        if (j.is_null()) {
            v.reset();
            return true;
        }
        if (!j.is_string()) {
            ctx.error("expected an object path");
            return false;
        }
        Handle<T>* target = &v;
        ctx.deferReference(j.get<std::string>(), [target](Object* found) {
            T* typed = resolveAs(found);
            if (typed == nullptr) {
                return false;
            }
            *target = Handle<T>(typed);
            return true;
        });
        return true;
    }
    static FieldJson write(const Handle<T>& v, FieldContext& ctx) {
        T* t = v.get();
        if (t == nullptr) {
            return nullptr;
        }
        return ctx.referenceText(asObject(t));
    }
    static void copy(const Handle<T>& from, Handle<T>& to, FieldContext& ctx) {
        T* t = from.get();
        if (t == nullptr) {
            to.reset();
            return;
        }
        Object* mapped = ctx.remap(const_cast<Object*>(asObject(t)));
        to = Handle<T>(dynamic_cast<T*>(mapped));
    }

    // A path names a scene object; a component or interface type takes its first such one.
    static T* resolveAs(Object* found) {
        auto* object = dynamic_cast<SceneObject*>(found);
        if (object == nullptr) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, SceneObject>) {
            return object;
        } else {
            return object->getComponent<T>();
        }
    }
    static const Object* asObject(const T* t) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return t;
        } else {
            return dynamic_cast<const Object*>(t);
        }
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool read(const FieldJson& j, std::vector<T>& v, FieldContext& ctx) {
        if (!j.is_array()) {
            ctx.error("expected an array");
            return false;
        }
        v.clear();
        v.resize(j.size());
        bool ok = true;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ok = FieldCodec<T>::read(j[i], v[i], ctx) && ok;
        }
        return ok;
    }
    static FieldJson write(const std::vector<T>& v, FieldContext& ctx) {
        FieldJson out = FieldJson::array();
        for (const auto& e : v) {
            out.push_back(FieldCodec<T>::write(e, ctx));
        }
        return out;
    }
    static void copy(const std::vector<T>& from, std::vector<T>& to, FieldContext& ctx) {
        to.clear();
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            FieldCodec<T>::copy(from[i], to[i], ctx);
        }
    }
};

// ---- field lists ---------------------------------------------------------------------------

// `owner` (and `from`, `to`) is the address of the whole object of the declared type; from a
// base pointer take it with dynamic_cast<void*>, which stays right under multiple bases.
struct FieldInfo {
    std::string name;
    std::function<bool(void* owner, const FieldJson&, FieldContext&)> read;
    std::function<FieldJson(const void* owner, FieldContext&)> write;
    std::function<void(const void* from, void* to, FieldContext&)> copy;
};

// A named operation that authored controls (a button's click list) can call, with no
// argument or one argument read from content. The argument lives only for the call, so it is
// a plain value or an asset path, never a reference to an object.
struct ActionInfo {
    std::string name;
    // Calls the action on `owner` with an argument (null when the action takes none);
    // false when the argument has the wrong kind.
    std::function<bool(void* owner, const FieldJson& argument, FieldContext&)> call;
    // Reads the argument without calling, so content can be checked when it is loaded.
    std::function<bool(const FieldJson& argument, FieldContext&)> check = {};
};

template <class C>
class FieldList {
  public:
    template <class T, class Owner>
    requires std::is_base_of_v<Owner, C> FieldList& field(std::string name, T Owner::*member) {
        fields_.push_back(
            FieldInfo{std::move(name),
                      [member](void* owner, const FieldJson& j, FieldContext& ctx) {
                          return FieldCodec<T>::read(j, static_cast<C*>(owner)->*member, ctx);
                      },
                      [member](const void* owner, FieldContext& ctx) {
                          return FieldCodec<T>::write(static_cast<const C*>(owner)->*member, ctx);
                      },
                      [member](const void* from, void* to, FieldContext& ctx) {
                          FieldCodec<T>::copy(static_cast<const C*>(from)->*member,
                                              static_cast<C*>(to)->*member, ctx);
                      }});
        return *this;
    }

    template <class Owner>
    requires std::is_base_of_v<Owner, C> FieldList& action(std::string name,
                                                           void (Owner::*method)()) {
        actions_.push_back(ActionInfo{std::move(name),
                                      [method](void* owner, const FieldJson&, FieldContext&) {
                                          (static_cast<C*>(owner)->*method)();
                                          return true;
                                      },
                                      [](const FieldJson& j, FieldContext& ctx) {
                                          if (!j.is_null()) {
                                              ctx.error("takes no argument");
                                              return false;
                                          }
                                          return true;
                                      }});
        return *this;
    }
    template <class Owner, class Arg>
    requires std::is_base_of_v<Owner, C> FieldList& action(std::string name,
                                                           void (Owner::*method)(Arg)) {
        using Value = std::remove_cvref_t<Arg>;
        actions_.push_back(ActionInfo{std::move(name),
                                      [method](void* owner, const FieldJson& j, FieldContext& ctx) {
                                          Value value{};
                                          if (!FieldCodec<Value>::read(j, value, ctx)) {
                                              return false;
                                          }
                                          (static_cast<C*>(owner)->*method)(value);
                                          return true;
                                      },
                                      [](const FieldJson& j, FieldContext& ctx) {
                                          Value value{};
                                          return FieldCodec<Value>::read(j, value, ctx);
                                      }});
        return *this;
    }

    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<ActionInfo>& actions() const { return actions_; }

  private:
    std::vector<FieldInfo> fields_;
    std::vector<ActionInfo> actions_;
};

// Everything known about one declared type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::vector<FieldInfo> fields;
    std::vector<ActionInfo> actions;

    const FieldInfo* findField(std::string_view fieldName) const {
        for (const auto& f : fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
        return nullptr;
    }
    const ActionInfo* findAction(std::string_view actionName) const {
        for (const auto& a : actions) {
            if (a.name == actionName) {
                return &a;
            }
        }
        return nullptr;
    }
};

template <class C>
concept HasFields = requires(FieldList<C>& f) {
    C::describe(f);
};

// The field list of a type, built once from its describe(); types without one have none.
template <class C>
const TypeInfo& typeInfoOf(std::string_view name = {}) {
    static const TypeInfo info = [&] {
        TypeInfo t;
        t.name = std::string(name);
        t.type = typeid(C);
        if constexpr (HasFields<C>) {
            FieldList<C> list;
            C::describe(list);
            t.fields = list.fields();
            t.actions = list.actions();
        }
        return t;
    }();
    return info;
}

// Plain records (saved data, authored nested records) are written as JSON objects whose keys
// are their fields in declaration order.
template <class R>
requires HasFields<R>
struct FieldCodec<R,
                  std::enable_if_t<!std::is_base_of_v<Object, R> && !std::is_base_of_v<Asset, R>>> {
    static bool read(const FieldJson& j, R& v, FieldContext& ctx) {
        if (!j.is_object()) {
            ctx.error("expected an object");
            return false;
        }
        bool ok = true;
        for (const auto& f : typeInfoOf<R>().fields) {
            auto it = j.find(f.name);
            if (it != j.end()) {
                ok = f.read(&v, *it, ctx) && ok;
            }
        }
        return ok;
    }
    static FieldJson write(const R& v, FieldContext& ctx) {
        FieldJson out = FieldJson::object();
        for (const auto& f : typeInfoOf<R>().fields) {
            out[f.name] = f.write(&v, ctx);
        }
        return out;
    }
    static void copy(const R& from, R& to, FieldContext& ctx) {
        for (const auto& f : typeInfoOf<R>().fields) {
            f.copy(&from, &to, ctx);
        }
    }
};

}  // namespace altar
