/*
 * Converts between JSON and the typed fields and arguments of components, and runs operations by
 * name. Codecs report a value that doesn't fit to the LoadContext instead of throwing, so one load
 * can gather many errors. A Binding is checked against the TypeRegistry when read, and invoke
 * looks its type and operation up again before going through callOperation. That function and
 * setField resolve references in the component's own scene through a LiveContext, and count as
 * successful when it holds no errors.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"

namespace orv {

std::string jsonText(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Uses the current file and line, so the loader must set both before it reads a value. The two
// lists grow together, as sortErrors pairs them by index.
void LoadContext::error(const std::string& message) {
    errors.push_back(file + ":" + std::to_string(line) + ": " + message);
    places.emplace_back(file, line);
}

void LoadContext::sortErrors() {
    std::vector<size_t> order(errors.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places[a] < places[b]; });
    std::vector<std::string> sorted;
    std::vector<std::pair<std::string, int>> sortedPlaces;
    for (size_t i : order) {
        sorted.push_back(std::move(errors[i]));
        sortedPlaces.push_back(std::move(places[i]));
    }
    errors = std::move(sorted);
    places = std::move(sortedPlaces);
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "nothing";
        case ArgKind::Bool: return "a bool";
        case ArgKind::Int: return "an int";
        case ArgKind::Float: return "a float";
        case ArgKind::Text: return "a text";
        case ArgKind::Object: return "an object";
    }
    return "?";
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeRegistry& TypeRegistry::instance() {
    // Created on first use, because components register from static initializers, whose order
    // across source files isn't fixed.
    static TypeRegistry* r = new TypeRegistry;
    return *r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Keeps the address, not a copy, so info must outlive the registry's use; a second type of the
// same name replaces the first.
void TypeRegistry::add(TypeInfo& info) { byName_[info.name] = &info; }

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t);
    return out;
}

// ---- Basic codecs ----

void FieldCodec<bool>::read(bool& v, const Json& j, LoadContext& ctx) {
    // The integers 0 and 1 count as bools too; 2 or 1.0 is an error and leaves the field as it
    // was.
    if (j.is_boolean()) v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1)) v = j.get<int64_t>() == 1;
    else ctx.error("expected true or false, got " + jsonText(j));
}

void FieldCodec<int>::read(int& v, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
        int64_t x = j.get<int64_t>();
        if (x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max()) {
            v = int(x);
            return;
        }
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // Whole floats pass, so 3.0 reads as 3 while 3.5 is an error. The 2e9 limit lies below the
        // largest int, which keeps the cast defined.
        if (d == std::floor(d) && std::abs(d) < 2e9) {
            v = int(d);
            return;
        }
    }
    ctx.error("expected a whole number, got " + jsonText(j));
}

void FieldCodec<float>::read(float& v, const Json& j, LoadContext& ctx) {
    // Beyond a float's range (1e39) reads as infinity, which no field can hold.
    if (j.is_number() && std::isfinite(j.get<float>())) v = j.get<float>();
    else ctx.error("expected a number, got " + jsonText(j));
}

void FieldCodec<std::string>::read(std::string& v, const Json& j, LoadContext& ctx) {
    if (j.is_string()) v = j.get<std::string>();
    else ctx.error("expected a text, got " + jsonText(j));
}

// Needs room for maxCount floats in out. Entries the list doesn't give stay untouched, and a
// failure may leave some already written, so callers use out only on true.
static bool readNumbers(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        ctx.error("expected a list of " + std::to_string(minCount) +
                  (minCount == maxCount ? "" : " to " + std::to_string(maxCount)) + " numbers, got " + jsonText(j));
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            ctx.error("expected numbers, got " + jsonText(j));
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

void FieldCodec<vec2>::read(vec2& v, const Json& j, LoadContext& ctx) {
    float f[2];
    if (readNumbers(j, f, 2, 2, ctx)) v = {f[0], f[1]};
}

void FieldCodec<vec3>::read(vec3& v, const Json& j, LoadContext& ctx) {
    float f[3];
    if (readNumbers(j, f, 3, 3, ctx)) v = {f[0], f[1], f[2]};
}

void FieldCodec<vec4>::read(vec4& v, const Json& j, LoadContext& ctx) {
    // Alpha defaults to 1: [1, 0, 0] reads as opaque red.
    float f[4] = {0, 0, 0, 1};
    if (readNumbers(j, f, 3, 4, ctx)) v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<quat>::read(quat& v, const Json& j, LoadContext& ctx) {
    float f[3];
    if (readNumbers(j, f, 3, 3, ctx)) v = math::fromEuler({f[0], f[1], f[2]});
}

Json FieldCodec<quat>::write(quat v) { return FieldCodec<vec3>::write(math::toEuler(v)); }

Json writeObjectRef(const SceneObject* o) { return o ? Json{{"ref", o->path()}} : Json(nullptr); }

void FieldCodec<Ref<SceneObject>>::read(Ref<SceneObject>& v, const Json& j, LoadContext& ctx) {
    v = ctx.resolveObject(j);
}

void FieldCodec<Ref<SceneObject>>::remap(Ref<SceneObject>& v, const RefRemap& m) {
    // An object that wasn't copied has no entry in the map, so a reference to it stays as it is.
    if (Tracked* t = m.find(v.get())) v = Ref<SceneObject>(static_cast<SceneObject*>(t));
}

// ---- Bindings ----

void FieldCodec<Binding>::read(Binding& v, const Json& j, LoadContext& ctx) {
    // Cleared first, so null empties the binding. An error further down can leave it partly
    // filled.
    v = {};
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string())
        return ctx.error("expected {\"target\": {\"ref\": ...}, \"call\": \"Type.Operation\"}");
    // An unknown key is reported without stopping, so later problems in the same binding are found
    // as well.
    for (auto& [k, val] : j.items())
        if (k != "target" && k != "call" && k != "arg" && k != "__line")
            ctx.error("unknown key '" + k + "' in a binding");
    std::string call = j["call"].get<std::string>();
    size_t dot = call.find('.');
    if (dot == std::string::npos) return ctx.error("binding '" + call + "' must be written Type.Operation");
    // Split at the first dot: "Days.StartNew" gives type Days and operation StartNew.
    v.type = call.substr(0, dot);
    v.operation = call.substr(dot + 1);
    const TypeInfo* t = TypeRegistry::instance().find(v.type);
    if (!t) return ctx.error("unknown component type '" + v.type + "'");
    const OperationInfo* op = t->operation(v.operation);
    if (!op) return ctx.error("component " + v.type + " has no operation '" + v.operation + "'");
    // The argument is stored unchecked; whether it fits the operation shows only at the call.
    v.arg = j.value("arg", Json(nullptr));
    if (j.contains("target")) {
        SceneObject* o = ctx.resolveObject(j["target"]);
        if (o && !o->get(*t)) ctx.error("object '" + o->path() + "' has no component " + v.type);
        v.target = o;
    }
}

Json FieldCodec<Binding>::write(const Binding& v) {
    if (v.empty()) return nullptr;
    return Json{{"target", writeObjectRef(v.target.get())}, {"call", v.type + "." + v.operation}, {"arg", v.arg}};
}

namespace {
// Resolves references of a runtime call against the live scene.
class LiveContext : public LoadContext {
public:
    // The line stays 0, so messages from runtime calls begin with "call:0:".
    explicit LiveContext(Scene& s) : scene_(s) { file = "call"; }
    SceneObject* resolveObject(const Json& j) override {
        if (j.is_null()) return nullptr;
        // Takes both {"ref": "path"} and the bare path as a string.
        const Json* name = j.is_object() && j.contains("ref") ? &j["ref"] : &j;
        if (!name->is_string()) {
            error("expected an object's path or {\"ref\": \"path\"}, got " + jsonText(j));
            return nullptr;
        }
        const std::string& path = name->get_ref<const std::string&>();
        SceneObject* o = scene_.findPath(path);
        // Runs only when findPath has no match, so a match there wins.
        if (!o) o = scene_.findIncludingInactive(path);
        if (!o) error("no object '" + path + "'");
        return o;
    }
    AssetDatabase& assets() override;
    bool templateExists(const std::string&) override { return true; }

private:
    Scene& scene_;
};
}  // namespace

}  // namespace orv

#include "engine/core/World.h"

namespace orv {

AssetDatabase& LiveContext::assets() { return scene_.world().assets(); }

bool callOperation(Component& c, const OperationInfo& op, const Json& arg, std::vector<std::string>* errors) {
    LiveContext ctx(c.scene());
    op.call(c, arg, ctx);
    // Replaces what the caller's list held rather than adding to it.
    if (errors) *errors = ctx.errors;
    return ctx.errors.empty();
}

bool setField(Component& c, const FieldInfo& f, const Json& value, std::vector<std::string>* errors) {
    LiveContext ctx(c.scene());
    // A false result doesn't mean an unchanged field: the list codec clears first, so [1, "x"]
    // read into a list of ints leaves 1 and 0.
    f.read(c, value, ctx);
    if (errors) *errors = ctx.errors;
    return ctx.errors.empty();
}

bool Binding::invoke(const Json& argOverride) const {
    SceneObject* o = target.get();
    if (!o) return false;
    const TypeInfo* t = TypeRegistry::instance().find(type);
    Component* c = t ? o->get(*t) : nullptr;
    if (!c) return false;
    const OperationInfo* op = t->operation(operation);
    // Null stands for "no override", so it can't replace a stored argument. The error texts are
    // dropped here: an argument that doesn't fit gives false, just as a missing target does.
    return op && callOperation(*c, *op, argOverride.is_null() ? arg : argOverride, nullptr);
}

}  // namespace orv
