#pragma once
// Reflection of component types: their public fields and operations by name.
//
// Scene data sets fields through it, on-screen controls and animation events
// call operations through it, and the headless runner reads and calls both.
//
//   void Days::reflect(Reflector<Days>& r) {
//       r.field("DayNumber", &Days::DayNumber).op("StartNew", &Days::StartNew);
//   }
//   ORV_COMPONENT(Days);   // in Days.cpp
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace orv {

using Json = nlohmann::json;
// JSON as one line of text for messages and traces. Text that is not UTF-8
// (an input script may hold any bytes) is replaced, never thrown on.
std::string jsonText(const Json& j);

class Component;
class Collider;
class SceneObject;
class AssetDatabase;

// Maps originals to their copies while a template is spawned.
struct RefRemap {
    std::unordered_map<const Tracked*, Tracked*> map;
    Tracked* find(const Tracked* t) const {
        auto it = map.find(t);
        return it == map.end() ? nullptr : it->second;
    }
};

// What a field reader needs: references, assets and a place for errors.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The object a reference value names ({"ref": "path"} or {"ref": "#id"}),
    // nullptr for null; an unresolvable reference records an error.
    virtual SceneObject* resolveObject(const Json& value) = 0;
    virtual AssetDatabase& assets() = 0;
    // Spawnable template files by name; false (and an error) when absent.
    virtual bool templateExists(const std::string& name) = 0;

    void error(const std::string& message);
    std::string file;
    int line = 0;
    std::vector<std::string> errors;  // "file:line: message"
    std::vector<std::pair<std::string, int>> places;  // file and line of each error
    // Puts the errors in file and line order (they are found in two passes).
    void sortErrors();
};

template <class T>
struct FieldCodec;  // static void read(T&, const Json&, LoadContext&); static Json write(const T&);
                    // optional: static void remap(T&, const RefRemap&)

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(Component&, const RefRemap&)> remap;  // empty when the field holds no references
};

enum class ArgKind { None, Bool, Int, Float, Text, Object };
const char* argKindName(ArgKind k);

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Json&, LoadContext&)> call;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;                  // empty: not creatable from data
    std::function<std::unique_ptr<Component>(const Component&)> clone;  // empty: not copyable
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
    bool hearsTriggers = false;  // has an onTriggerEnter, onTriggerStay or onTriggerExit of its own
    bool registered = false;  // by ORV_COMPONENT; otherwise a type only made in code

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    void add(TypeInfo& info);
    std::vector<const TypeInfo*> all() const;

private:
    std::unordered_map<std::string, TypeInfo*> byName_;
};

template <class T>
class Reflector;

// The type's description; created on first use, filled by ORV_COMPONENT.
template <class T>
TypeInfo& typeInfoOf() {
    static TypeInfo info = [] {
        static_assert(std::is_base_of_v<Component, T>);
        TypeInfo i;
        i.name = typeid(T).name();
        i.hasUpdate = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
        i.hasFixedUpdate = !std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        i.hasLateUpdate = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
        using TriggerHook = void (Component::*)(Collider&);
        i.hearsTriggers = !std::is_same_v<decltype(&T::onTriggerEnter), TriggerHook> ||
                          !std::is_same_v<decltype(&T::onTriggerStay), TriggerHook> ||
                          !std::is_same_v<decltype(&T::onTriggerExit), TriggerHook>;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            i.clone = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
        return i;
    }();
    return info;
}

template <class C>
concept HasRemap = requires(C& c, const RefRemap& m) { FieldCodec<C>::remap(c, m); };

template <class T>
class Reflector {
public:
    explicit Reflector(TypeInfo& info) : info_(info) {}

    template <class>
    friend class Reflector;

    template <class F, class C>
    Reflector& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<F>::read(static_cast<C&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const C&>(c).*member); };
        if constexpr (HasRemap<F>)
            f.remap = [member](Component& c, const RefRemap& m) { FieldCodec<F>::remap(static_cast<C&>(c).*member, m); };
        replace(info_.fields, std::move(f));
        return *this;
    }

    template <class C>
    Reflector& op(const char* name, void (C::*fn)()) {
        add(name, ArgKind::None, [fn](Component& c, const Json&, LoadContext&) { (static_cast<C&>(c).*fn)(); });
        return *this;
    }

    template <class C, class A>
    Reflector& op(const char* name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        add(name, argKindOf<Arg>(), [fn](Component& c, const Json& j, LoadContext& ctx) {
            // An argument that does not fit is an error, not a call with some other value.
            const size_t errorsBefore = ctx.errors.size();
            if constexpr (std::is_same_v<Arg, SceneObject*>) {
                SceneObject* o = ctx.resolveObject(j);
                if (ctx.errors.size() == errorsBefore) (static_cast<C&>(c).*fn)(o);
            } else {
                Arg value{};  // no argument given: the zero value
                if (!j.is_null()) FieldCodec<Arg>::read(value, j, ctx);
                if (ctx.errors.size() == errorsBefore) (static_cast<C&>(c).*fn)(value);
            }
        });
        return *this;
    }

    // Takes over the fields and operations of a base component type.
    template <class B>
    Reflector& inherit() {
        static_assert(std::is_base_of_v<B, T>);
        // Reflect the base afresh: its own registration may not have run yet.
        TypeInfo base;
        Reflector<B> r(base);
        B::reflect(r);
        for (auto& f : base.fields) replace(info_.fields, f);
        for (auto& o : base.operations) replace(info_.operations, o);
        return *this;
    }

private:
    template <class A>
    static constexpr ArgKind argKindOf() {
        if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<A, std::string>) return ArgKind::Text;
        else if constexpr (std::is_same_v<A, SceneObject*>) return ArgKind::Object;
        else static_assert(sizeof(A) == 0, "operations take no argument or one bool, int, float, text or object");
    }
    void add(const char* name, ArgKind kind, std::function<void(Component&, const Json&, LoadContext&)> call) {
        replace(info_.operations, OperationInfo{name, kind, std::move(call)});
    }
    template <class V>
    static void replace(std::vector<V>& list, V v) {
        for (auto& e : list)
            if (e.name == v.name) {
                e = std::move(v);
                return;
            }
        list.push_back(std::move(v));
    }
    TypeInfo& info_;
};

// Fills the type's description and makes it known by name (idempotent).
template <class T>
bool registerComponent(const char* name) {
    TypeInfo& info = typeInfoOf<T>();
    if (info.registered) return true;
    info.name = name;
    info.registered = true;
    if constexpr (requires(Reflector<T>& r) { T::reflect(r); }) {
        Reflector<T> r(info);
        T::reflect(r);
    }
    TypeRegistry::instance().add(info);
    return true;
}

#define ORV_COMPONENT(T) \
    [[maybe_unused]] static const bool orv_registered_##T = ::orv::registerComponent<T>(#T)

// Calls an operation by name from scene data: {"target": {"ref": ...}, "call": "Type.Operation", "arg": ...}.
struct Binding {
    Ref<SceneObject> target;
    std::string type, operation;
    Json arg;
    bool empty() const { return operation.empty(); }
    // Calls it; `argOverride` (when not null) replaces the stored argument, as a
    // slider passes its value. Returns false when the target or component is gone.
    bool invoke(const Json& argOverride = nullptr) const;
};

// Calls an operation or sets a field of a live component, references resolved
// by path or name in its scene. False (with the problems) when the value does not fit.
bool callOperation(Component& c, const OperationInfo& op, const Json& arg, std::vector<std::string>* errors);
bool setField(Component& c, const FieldInfo& f, const Json& value, std::vector<std::string>* errors);

// ---- Codecs of the basic field types ----

template <>
struct FieldCodec<bool> {
    static void read(bool& v, const Json& j, LoadContext& ctx);
    static Json write(bool v) { return v; }
};
template <>
struct FieldCodec<int> {
    static void read(int& v, const Json& j, LoadContext& ctx);
    static Json write(int v) { return v; }
};
template <>
struct FieldCodec<float> {
    static void read(float& v, const Json& j, LoadContext& ctx);
    static Json write(float v) { return v; }
};
template <>
struct FieldCodec<std::string> {
    static void read(std::string& v, const Json& j, LoadContext& ctx);
    static Json write(const std::string& v) { return v; }
};
template <>
struct FieldCodec<vec2> {
    static void read(vec2& v, const Json& j, LoadContext& ctx);
    static Json write(vec2 v) { return Json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<vec3> {
    static void read(vec3& v, const Json& j, LoadContext& ctx);
    static Json write(vec3 v) { return Json::array({v.x, v.y, v.z}); }
};
template <>
struct FieldCodec<vec4> {  // colours: [r, g, b] or [r, g, b, a]
    static void read(vec4& v, const Json& j, LoadContext& ctx);
    static Json write(vec4 v) { return Json::array({v.x, v.y, v.z, v.w}); }
};
template <>
struct FieldCodec<quat> {  // Euler angles in degrees
    static void read(quat& v, const Json& j, LoadContext& ctx);
    static Json write(quat v);
};
template <>
struct FieldCodec<Json> {
    static void read(Json& v, const Json& j, LoadContext&) { v = j; }
    static Json write(const Json& v) { return v; }
};

Json writeObjectRef(const SceneObject* o);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void read(Ref<SceneObject>& v, const Json& j, LoadContext& ctx);
    static Json write(const Ref<SceneObject>& v) { return writeObjectRef(v.get()); }
    static void remap(Ref<SceneObject>& v, const RefRemap& m);
};

// A reference to a component: names its object; the first component of the type there.
template <class T>
    requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& v, const Json& j, LoadContext& ctx);
    static Json write(const Ref<T>& v);
    static void remap(Ref<T>& v, const RefRemap& m) {
        if (Tracked* t = m.find(v.get())) v = Ref<T>(static_cast<T*>(t));
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void read(std::vector<E>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return ctx.error("expected a list");
        v.clear();
        v.reserve(j.size());
        for (auto& e : j) FieldCodec<E>::read(v.emplace_back(), e, ctx);
    }
    static Json write(const std::vector<E>& v) {
        Json a = Json::array();
        for (auto& e : v) a.push_back(FieldCodec<E>::write(e));
        return a;
    }
    static void remap(std::vector<E>& v, const RefRemap& m)
        requires HasRemap<E>
    {
        for (auto& e : v) FieldCodec<E>::remap(e, m);
    }
};

template <>
struct FieldCodec<Binding> {
    static void read(Binding& v, const Json& j, LoadContext& ctx);
    static Json write(const Binding& v);
    static void remap(Binding& v, const RefRemap& m) { FieldCodec<Ref<SceneObject>>::remap(v.target, m); }
};

}  // namespace orv

#include "engine/core/SceneObject.h"

namespace orv {

template <class T>
    requires std::is_base_of_v<Component, T>
void FieldCodec<Ref<T>>::read(Ref<T>& v, const Json& j, LoadContext& ctx) {
    v = nullptr;
    SceneObject* o = ctx.resolveObject(j);
    if (!o) return;
    T* c = o->get<T>();
    if (!c) ctx.error("object '" + o->path() + "' has no component " + typeInfoOf<T>().name);
    v = c;
}

template <class T>
    requires std::is_base_of_v<Component, T>
Json FieldCodec<Ref<T>>::write(const Ref<T>& v) {
    T* c = v.get();
    return c ? writeObjectRef(&c->object()) : Json(nullptr);
}

}  // namespace orv
