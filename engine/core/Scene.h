#pragma once
// A loaded scene: its objects, their indices by name, tag and component type,
// the per-frame lists of components, and deferred destruction.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace orv {

class World;

// Something that can be spawned: an object of the scene (kept inactive) or a
// template file of scenes/templates. Written {"ref": ...} or {"template": NAME}.
struct Template {
    Ref<SceneObject> object;
    std::string file;
    bool empty() const { return !object && file.empty(); }
    std::string name() const;
};

template <>
struct FieldCodec<Template> {
    static void read(Template& v, const Json& j, LoadContext& ctx);
    static Json write(const Template& v);
    static void remap(Template& v, const RefRemap& m) { FieldCodec<Ref<SceneObject>>::remap(v.object, m); }
};

class Scene {
public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    Json settings;  // per-service sections from the scene file

    // A new object, active, at the root or under `parent` (local pose identity).
    SceneObject* create(std::string name, SceneObject* parent = nullptr);
    // A copy of `original` with its children and components, named
    // "<name>(Clone)", at a world pose; references inside the copy point into it.
    SceneObject* instantiate(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent = nullptr);
    SceneObject* instantiate(const SceneObject& original) { return instantiate(original, original.position(), original.rotation()); }
    SceneObject* instantiate(const Template& t, vec3 position, quat rotation, SceneObject* parent = nullptr);

    // Destruction happens at the end of the frame; finds skip the object at once.
    void destroy(SceneObject* object);
    void destroy(Component* component);

    // Active objects only, unless the name says otherwise. The first is the
    // earliest created.
    SceneObject* find(std::string_view name) const;
    SceneObject* findIncludingInactive(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> findAllNamed(std::string_view name, bool includeInactive = false) const;
    // Components of exactly this type (not subclasses).
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        return static_cast<T*>(findComponent(typeInfoOf<T>(), includeInactive));
    }
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOf(typeInfoOf<T>(), includeInactive)) out.push_back(static_cast<T*>(c));
        return out;
    }
    Component* findComponent(const TypeInfo& type, bool includeInactive = false) const;
    std::vector<Component*> componentsOf(const TypeInfo& type, bool includeInactive = false) const;
    // By a path of names from the root, "Player/Pivot/Camera" (inactive included).
    SceneObject* findPath(std::string_view path) const;

    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objectCount_; }
    SequenceScheduler& sequences() { return sequences_; }

    // Loop stages, called by the world.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    void flushDestroyed();
    // Brings every active object to life (awake, onEnable) after a load.
    void activateLoaded();

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneLoaderAccess;

    using List = std::vector<Component*>;
    struct Index {
        std::unordered_map<std::string, std::vector<SceneObject*>> byKey;
        void add(const std::string& key, SceneObject* o) { byKey[key].push_back(o); }
        void remove(const std::string& key, SceneObject* o);
        const std::vector<SceneObject*>* get(std::string_view key) const;
    };

    SceneObject* adopt(std::unique_ptr<SceneObject> o, SceneObject* parent);
    void attachRoot(SceneObject* o);
    void detachRoot(SceneObject* o);
    void renamed(SceneObject* o, const std::string& oldName);
    void retagged(SceneObject* o, const std::string& oldTag);
    void componentAdded(Component* c);
    // Lifecycle transitions of one component.
    void goLive(Component* c);
    void goDormant(Component* c);
    void listIn(List& list, int& slot, Component* c);
    void unlist(List& list, int& slot, Component* c);
    void hierarchyActivated(SceneObject* o);
    void hierarchyDeactivated(SceneObject* o);
    void markDestroying(SceneObject* o);
    void release(SceneObject* o);
    void unlistType(Component* c);
    void runList(List& list, void (Component::*hook)());
    void compactAll();
    SceneObject* cloneTree(const SceneObject& src, SceneObject* parent, RefRemap& map, std::vector<Component*>& cloned);
    void compact(List& list, int Component::*slot);

    World* world_;
    std::string name_;
    std::vector<SceneObject*> roots_;
    std::vector<std::unique_ptr<SceneObject>> owned_;  // every object, in creation order
    size_t objectCount_ = 0;
    Index byName_, byTag_;
    std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
    List updates_, fixedUpdates_, lateUpdates_, starts_;
    bool listsDirty_ = false;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    SequenceScheduler sequences_;
    std::unordered_map<std::string, SceneObject*> prototypes_;  // template files, built on first spawn
    bool tearingDown_ = false;
};

}  // namespace orv
