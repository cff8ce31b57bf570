/*
 * Turns JSON text into sleeping scene objects and collects errors with file and line. Parsing
 * yields a tree whose objects carry their line in "__line". A Builder then works in two passes: it
 * makes objects and components, expanding templates in place, and afterwards reads the component
 * fields, when references to later objects can be resolved. Between the passes, pending entries
 * point into the parsed JSON, which must stay put. Nothing is activated here: a loaded scene needs
 * Scene::activateLoaded, and a prototype is there to be copied by Scene::instantiate.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <set>
#include <iterator>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFile.h"
#include "engine/core/World.h"

namespace orv {

namespace fs = std::filesystem;

// ---- Parsing with line numbers ----

namespace {

// An input iterator over the text that counts the lines it has passed, so the
// SAX handler knows where each object starts.
struct LineCountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p;
    // Held by pointer so that copies of the iterator made by the parser count into the same int,
    // which LineSax reads as well. The count is right for a single pass over the text.
    int* line;
    reference operator*() const { return *p; }
    LineCountingIterator& operator++() {
        if (*p == '\n') ++*line;
        ++p;
        return *this;
    }
    LineCountingIterator operator++(int) {
        auto old = *this;
        ++*this;
        return old;
    }
    bool operator==(const LineCountingIterator& o) const { return p == o.p; }
    bool operator!=(const LineCountingIterator& o) const { return p != o.p; }
};

// Builds the tree from parser events. stack_ points to the containers still open, deepest last.
// The pointers stay valid because a new value goes into the deepest one: growing it can move
// finished siblings, but no open container.
class LineSax : public nlohmann::json_sax<Json> {
public:
    explicit LineSax(const int* line) : line_(line) {}
    Json root;
    std::string error;

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(v); }
    bool binary(binary_t& v) override { return put(Json::binary(v)); }
    bool start_object(std::size_t) override {
        if (tooDeep()) return false;
        Json* o = place(Json::object());
        (*o)["__line"] = *line_;
        stack_.push_back(o);
        return true;
    }
    bool key(string_t& k) override {
        // A repeated key would otherwise overwrite the first value without a word. This also
        // refuses a "__line" written in the text, as start_object has already put that key in.
        if (stack_.back()->contains(k)) {
            error = "line " + std::to_string(*line_) + ": key '" + k + "' appears twice";
            return false;
        }
        key_ = k;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (tooDeep()) return false;
        stack_.push_back(place(Json::array()));
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto b = what.find("] "); b != std::string::npos) what = what.substr(b + 2);
        error = "line " + std::to_string(*line_) + ": " + what;
        return false;
    }

private:
    // The builder, and the messages that show a value, walk the nesting recursively.
    bool tooDeep() {
        // The stack holds the levels already open, so exactly maxDepth levels pass and the next
        // one is refused. The handler then returns false, which ends the parse.
        if (stack_.size() < SceneLoader::maxDepth) return false;
        error = "line " + std::to_string(*line_) + ": nested deeper than " + std::to_string(SceneLoader::maxDepth) +
                " levels";
        return true;
    }
    // Puts a value where the parser stands: as the root, at the end of the open array or under the
    // key last seen. It returns the value's address inside the tree, which is what the start
    // handlers push on the stack.
    Json* place(Json v) {
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(v));
            return &top.back();
        }
        Json& slot = top[key_];
        slot = std::move(v);
        return &slot;
    }
    bool put(Json v) {
        place(std::move(v));
        return true;
    }
    const int* line_;
    std::vector<Json*> stack_;
    std::string key_;
};

// Gives 0 for a value that isn't an object, such as a number where an object belongs, and for JSON
// made in code.
int lineOf(const Json& j) { return j.is_object() && j.contains("__line") ? j["__line"].get<int>() : 0; }

}  // namespace

bool SceneLoader::parse(std::string_view text, const std::string& file, Json& out, std::string& error) {
    int line = 1;
    LineSax sax(&line);
    LineCountingIterator first{text.data(), &line}, last{text.data() + text.size(), &line};
    // The last two arguments make anything after the root value an error and let comments in the
    // text pass.
    bool ok = Json::sax_parse(first, last, &sax, Json::input_format_t::json, true, true);
    if (!ok) {
        error = file + ":" + (sax.error.empty() ? "0: syntax error" : sax.error.substr(5));
        return false;
    }
    out = std::move(sax.root);
    return true;
}

bool SceneLoader::parseFile(const fs::path& path, Json& out, std::string& error) {
    std::string text, why;
    if (!readTextFile(path, maxFileSize, true, text, why)) {
        error = path.string() + ":0: " + why;
        return false;
    }
    return parse(text, path.string(), out, error);
}

// ---- Building objects ----

namespace {

// One file being built: a scene, or a template inside it.
struct Scope {
    std::string file;
    SceneObject* root = nullptr;  // template root; null for a scene
    // Kept per scope, and each placed template has its own, so the same template can be placed
    // twice without its ids colliding.
    std::unordered_map<std::string, SceneObject*> ids;
};

// A component whose fields are still to be read. data points into a parsed tree and scope into
// Builder::scopes, so both must outlive setFields. scopes holds unique_ptrs so that the addresses
// stay fixed while it grows.
struct PendingComponent {
    Component* component;
    const Json* data;
    Scope* scope;
};

class Builder : public LoadContext {
public:
    Builder(Scene& scene, bool prototypes) : scene_(scene), prototypes_(prototypes) {}

    std::vector<std::unique_ptr<Scope>> scopes;
    std::vector<PendingComponent> pending;
    std::deque<Json> templateData;  // keeps parsed templates in place while pending refers into them
    std::set<std::string> instanced;  // every template file built into this scene

    // "#door" looks up the id "door" in the current scope and nowhere else. Other text is a path:
    // inside a template it is tried from the template's root, "." being the root itself, and then
    // from the roots of the scene. null is a valid empty reference and gives no error.
    SceneObject* resolveObject(const Json& j) override {
        if (j.is_null()) return nullptr;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
            error("expected a reference {\"ref\": \"#id\" or \"path\"}, got " + jsonText(strip(j)));
            return nullptr;
        }
        std::string ref = j["ref"].get<std::string>();
        if (ref.starts_with("#")) {
            auto& ids = current_->ids;
            if (auto it = ids.find(ref.substr(1)); it != ids.end()) return it->second;
            error("no object with id '" + ref.substr(1) + "'");
            return nullptr;
        }
        if (current_->root) {
            if (ref == ".") return current_->root;
            if (SceneObject* o = current_->root->findChild(ref)) return o;
        }
        if (SceneObject* o = scene_.findPath(ref)) return o;
        error("no object at path '" + ref + "'");
        return nullptr;
    }
    AssetDatabase& assets() override { return scene_.world().assets(); }
    bool templateExists(const std::string& name) override {
        if (!AssetDatabase::isSafeName(name)) {
            error("'" + name + "' is not a template name");
            return false;
        }
        std::error_code ec;  // a name too long for the system is no template either
        if (fs::is_regular_file(scene_.world().templatePath(name), ec)) return true;
        error("no template '" + name + "' in scenes/templates");
        return false;
    }

    // Copies a value without its "__line" keys at any depth, so they show up neither in messages
    // nor in the scene's settings.
    static Json strip(const Json& j) {
        if (j.is_object()) {
            Json c = Json::object();
            for (auto& [k, v] : j.items())
                if (k != "__line") c[k] = strip(v);
            return c;
        }
        if (j.is_array()) {
            Json a = Json::array();
            for (auto& e : j) a.push_back(strip(e));
            return a;
        }
        return j;
    }

    SceneObject* buildObject(const Json& j, SceneObject* parent, Scope& scope);
    void setFields();
    Scene& scene() { return scene_; }

private:
    SceneObject* buildTemplateInstance(const Json& j, SceneObject* parent, Scope& scope);
    // A template file parsed once per build, however many times it is placed.
    const Json* parsedTemplate(const std::string& name);
    void applyObjectKeys(SceneObject* o, const Json& j, Scope& scope, bool isInstance);
    SceneObject* newObject(const std::string& name, SceneObject* parent);

    Scene& scene_;
    bool prototypes_;
    Scope* current_ = nullptr;
    std::unordered_set<std::string> templateStack_;
    std::unordered_map<std::string, const Json*> parsedTemplates_;
};

}  // namespace

}  // namespace orv

namespace orv {

// Scene internals the loader needs (adopting objects without bringing them to life).
class SceneLoaderAccess {
public:
    static SceneObject* adopt(Scene& s, std::unique_ptr<SceneObject> o, SceneObject* parent) {
        return s.adopt(std::move(o), parent);
    }
    static void setPrototype(SceneObject& o) { o.prototype_ = true; }
    // Sets the bare flag without any hook; activation reads it later.
    static void setActiveFlag(SceneObject& o, bool a) { o.activeSelf_ = a; }
    static void setEnabledFlag(Component& c, bool e) { c.enabled_ = e; }
    static std::unordered_map<std::string, SceneObject*>& prototypes(Scene& s) { return s.prototypes_; }
};

namespace {

SceneObject* Builder::newObject(const std::string& name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(scene_, name);
    // Must come before adopt, which reads the flag to keep prototypes out of the name and tag
    // indices.
    if (prototypes_) SceneLoaderAccess::setPrototype(*obj);
    return SceneLoaderAccess::adopt(scene_, std::move(obj), parent);
}

static const std::unordered_set<std::string> objectKeys = {
    "name", "id", "tag", "layer", "active", "static", "position", "rotation", "scale",
    "components", "children", "template", "__line"};

// Serves plain objects and template instances. For an instance it runs on the finished template
// root, so tag, layer or pose given there replace the template's, while components and children
// are added to the ones it has. An error is recorded and the work goes on, so one load can report
// several.
void Builder::applyObjectKeys(SceneObject* o, const Json& j, Scope& scope, bool isInstance) {
    for (auto& [k, v] : j.items())
        if (!objectKeys.count(k)) error("unknown key '" + k + "' on object '" + o->name() + "'");
    if (j.contains("id")) {
        if (!j["id"].is_string()) error("an id must be a text");
        else if (!scope.ids.emplace(j["id"].get<std::string>(), o).second)
            error("duplicate id '" + j["id"].get<std::string>() + "'");
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) o->setTag(j["tag"].get<std::string>());
        else error("a tag must be a text");
    }
    if (j.contains("layer")) {
        auto idx = j["layer"].is_string() ? layers::index(j["layer"].get<std::string>()) : std::nullopt;
        if (idx) o->setLayer(*idx);
        else error("unknown layer " + jsonText(strip(j["layer"])));
    }
    if (j.contains("active")) {
        bool a = true;
        FieldCodec<bool>::read(a, j["active"], *this);
        SceneLoaderAccess::setActiveFlag(*o, a);
    }
    if (j.contains("static")) FieldCodec<bool>::read(o->isStatic, j["static"], *this);
    // Starts from the current pose, so an instance that gives just a "position" keeps the
    // template's rotation and scale.
    vec3 p = o->localPosition(), s = o->localScale();
    quat r = o->localRotation();
    if (j.contains("position")) FieldCodec<vec3>::read(p, j["position"], *this);
    if (j.contains("rotation")) FieldCodec<quat>::read(r, j["rotation"], *this);
    if (j.contains("scale")) FieldCodec<vec3>::read(s, j["scale"], *this);
    o->setLocalPosition(p);
    o->setLocalRotation(r);
    o->setLocalScale(s);

    if (j.contains("components")) {
        if (!j["components"].is_array()) error("'components' must be a list");
        else
            for (const Json& cj : j["components"]) {
                line = lineOf(cj);
                if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
                    error("a component needs a \"type\"");
                    continue;
                }
                std::string typeName = cj["type"].get<std::string>();
                const TypeInfo* t = TypeRegistry::instance().find(typeName);
                if (!t) {
                    error("unknown component type '" + typeName + "'");
                    continue;
                }
                if (!t->create) {
                    error("component type '" + typeName + "' cannot be made from scene data");
                    continue;
                }
                Component* c = o->add(*t);
                // The scope goes along so that a component added on a template instance resolves
                // its references in the file that places the template, not inside the template.
                pending.push_back({c, &cj, &scope});
            }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) error("'children' must be a list");
        else
            for (const Json& ch : j["children"]) buildObject(ch, o, scope);
    }
    (void)isInstance;
}

// Makes one object with everything below it, or records an error and returns null. "template" is
// tested before "name" because on an instance the name is an override. Scope and file are put back
// at the end, so later errors of the caller name the right file.
SceneObject* Builder::buildObject(const Json& j, SceneObject* parent, Scope& scope) {
    Scope* outer = current_;
    current_ = &scope;
    file = scope.file;
    line = lineOf(j);
    SceneObject* o = nullptr;
    if (!j.is_object()) {
        error("an object must be written {...}");
    } else if (j.contains("template")) {
        o = buildTemplateInstance(j, parent, scope);
    } else if (!j.contains("name") || !j["name"].is_string()) {
        error("an object needs a \"name\"");
    } else {
        o = newObject(j["name"].get<std::string>(), parent);
        applyObjectKeys(o, j, scope, false);
    }
    current_ = outer;
    if (outer) file = outer->file;
    return o;
}

// The pointer stays good because a deque doesn't move its elements when it grows at the end. A
// file that fails isn't remembered, so it is read and reported again at its next placement.
const Json* Builder::parsedTemplate(const std::string& name) {
    if (auto it = parsedTemplates_.find(name); it != parsedTemplates_.end()) return it->second;
    Json data;
    std::string why;
    if (!SceneLoader::parseFile(scene_.world().templatePath(name), data, why)) {
        // why already carries file and line, so it is stored as it is, with a matching entry in
        // places.
        errors.push_back(why);
        places.emplace_back(scene_.world().templatePath(name).string(), 0);
        return nullptr;
    }
    templateData.push_back(std::move(data));
    return parsedTemplates_[name] = &templateData.back();
}

SceneObject* Builder::buildTemplateInstance(const Json& j, SceneObject* parent, Scope& scope) {
    if (!j["template"].is_string()) {
        error("'template' must be a name");
        return nullptr;
    }
    std::string name = j["template"].get<std::string>();
    if (!templateExists(name)) return nullptr;
    // If A holds B and B holds A, the inner A finds its name still in the set. The name is taken
    // out once the template is built, so placing one twice side by side is allowed.
    if (templateStack_.count(name)) {
        error("template '" + name + "' contains itself");
        return nullptr;
    }
    const Json* parsed = parsedTemplate(name);
    if (!parsed) return nullptr;
    const Json& tj = *parsed;
    if (!tj.is_object() || !tj.contains("object")) {
        errors.push_back(scene_.world().templatePath(name).string() + ":1: a template holds one \"object\"");
        places.emplace_back(scene_.world().templatePath(name).string(), 1);
        return nullptr;
    }
    auto inner = std::make_unique<Scope>();
    inner->file = scene_.world().templatePath(name).string();
    Scope& innerRef = *inner;
    scopes.push_back(std::move(inner));
    templateStack_.insert(name);
    instanced.insert(name);
    SceneObject* o = buildObject(tj["object"], parent, innerRef);
    templateStack_.erase(name);
    if (!o) return nullptr;
    // Setting the root this late is enough, as component references are resolved in setFields
    // after building.
    innerRef.root = o;
    // Building the template moved line into its file, while the keys below belong to the file that
    // places it. An id on the instance therefore lands in this outer scope, where the rest of that
    // file can refer to it.
    current_ = &scope;
    file = scope.file;
    line = lineOf(j);
    // The instance's own keys override the template's root.
    if (j.contains("name")) {
        if (j["name"].is_string()) o->setName(j["name"].get<std::string>());
        else error("a name must be a text");
    }
    applyObjectKeys(o, j, scope, true);
    return o;
}

// The second pass, to be run once all objects are built. Each entry brings back its own scope,
// file and line first, so references and messages come out as if they were handled where they are
// written.
void Builder::setFields() {
    static const std::unordered_set<std::string> reserved = {"type", "enabled", "__line"};
    for (auto& p : pending) {
        current_ = p.scope;
        file = p.scope->file;
        line = lineOf(*p.data);
        Component& c = *p.component;
        const TypeInfo& t = c.type();
        for (auto& [k, v] : p.data->items()) {
            if (reserved.count(k)) continue;
            const FieldInfo* f = t.field(k);
            if (!f) {
                error("component " + t.name + " has no field '" + k + "'");
                continue;
            }
            size_t before = errors.size();
            f->read(c, v, *this);
            // Adds the place to the messages this one read produced, those from index before
            // onward: field speed of a type Door gets " (field Door.speed)".
            for (size_t i = before; i < errors.size(); ++i) errors[i] += " (field " + t.name + "." + k + ")";
        }
        if (p.data->contains("enabled")) {
            bool e = true;
            FieldCodec<bool>::read(e, (*p.data)["enabled"], *this);
            SceneLoaderAccess::setEnabledFlag(c, e);
        }
    }
    pending.clear();
}

}  // namespace

// All or nothing: a single error discards the scene, though building goes on to collect the
// others. instanced is filled even then, so checkAll knows which templates were already covered by
// a scene that failed.
static std::unique_ptr<Scene> build(World& world, const std::string& name, const Json& data, const std::string& file,
                                    std::vector<std::string>& errors, std::set<std::string>* instanced = nullptr) {
    auto scene = std::make_unique<Scene>(world, name);
    Builder b(*scene, false);
    auto scope = std::make_unique<Scope>();
    scope->file = file;
    Scope& s = *scope;
    b.scopes.push_back(std::move(scope));
    b.file = file;
    b.line = lineOf(data);
    if (!data.is_object()) {
        b.error("a scene is written {\"objects\": [...]}");
    } else {
        for (auto& [k, v] : data.items())
            if (k != "objects" && k != "settings" && k != "__line") b.error("unknown key '" + k + "' in a scene");
        if (data.contains("settings")) scene->settings = Builder::strip(data["settings"]);
        if (data.contains("objects") && data["objects"].is_array())
            for (const Json& o : data["objects"]) b.buildObject(o, nullptr, s);
        else
            b.error("a scene needs an \"objects\" list");
    }
    b.setFields();
    b.sortErrors();
    errors.insert(errors.end(), b.errors.begin(), b.errors.end());
    if (instanced) instanced->insert(b.instanced.begin(), b.instanced.end());
    if (!b.errors.empty()) return nullptr;
    return scene;
}

std::unique_ptr<Scene> SceneLoader::loadText(World& world, const std::string& name, std::string_view text,
                                             std::vector<std::string>& errors) {
    Json data;
    std::string why;
    if (!parse(text, name, data, why)) {
        errors.push_back(why);
        return nullptr;
    }
    // There is no file behind the text, so the name takes its place in messages.
    return build(world, name, data, name, errors);
}

std::unique_ptr<Scene> SceneLoader::load(World& world, const std::string& name, std::vector<std::string>& errors) {
    if (!AssetDatabase::isSafeName(name) || name.find('/') != std::string::npos) {
        errors.push_back("'" + name + "' is not a scene name");
        return nullptr;
    }
    fs::path path = world.scenePath(name);
    Json data;
    std::string why;
    if (!parseFile(path, data, why)) {
        errors.push_back(why);
        return nullptr;
    }
    return build(world, name, data, path.string(), errors);
}

// Returns the scene's prototype of a template, built on first use and then kept in prototypes_ for
// later spawns. Errors are logged, and the prototype is used in spite of them. If no object came
// out, null is returned and nothing is kept, so the next spawn tries again.
SceneObject* SceneLoader::templatePrototype(Scene& scene, const std::string& name) {
    auto& protos = SceneLoaderAccess::prototypes(scene);
    if (auto it = protos.find(name); it != protos.end()) return it->second;
    Builder b(scene, true);
    auto scope = std::make_unique<Scope>();
    scope->file = "spawn";
    Scope& s = *scope;
    b.scopes.push_back(std::move(scope));
    // This JSON dies at the end of the statement. That is fine because it has no components of its
    // own, so no pending entry points into it.
    SceneObject* proto = b.buildObject(Json{{"template", name}}, nullptr, s);
    b.setFields();
    for (auto& e : b.errors) log("spawn: ", e);
    if (!proto) return nullptr;
    protos[name] = proto;
    return proto;
}

// Builds the scenes, and the templates they don't use, without running them, and returns the
// messages found.
std::vector<std::string> SceneLoader::checkAll(World& world) {
    std::vector<std::string> errors;
    fs::path dir = world.config().dataRoot / "scenes";
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec given, a missing folder makes an empty loop instead of throwing.
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Folder order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    if (files.empty()) errors.push_back(dir.string() + ": no scenes");
    // Templates that scenes are built of are checked there, where the objects
    // they refer to exist; the others (spawned at run time) on their own.
    std::set<std::string> instanced;
    for (auto& f : files) {
        Json data;
        std::string why;
        if (!parseFile(f, data, why)) {
            errors.push_back(why);
            continue;
        }
        // The result is dropped at once, as the messages are what counts. It was never activated,
        // so its components get neither awake nor onDestroy.
        build(world, f.stem().string(), data, f.string(), errors, &instanced);
    }

    std::vector<fs::path> templates;
    for (auto& e : fs::directory_iterator(dir / "templates", ec))
        if (e.path().extension() == ".json") templates.push_back(e.path());
    std::sort(templates.begin(), templates.end());
    for (auto& t : templates) {
        if (instanced.count(t.stem().string())) continue;
        // Wraps the template in a scene of its own: crate.json gives {"objects": [{"template":
        // "crate"}]}. It then takes the same way as a real scene, but with no other objects for
        // its references to find.
        std::string text = "{\"objects\": [{\"template\": \"" + t.stem().string() + "\"}]}";
        loadText(world, "template " + t.stem().string(), text, errors);
    }
    return errors;
}

}  // namespace orv
