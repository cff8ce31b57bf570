#pragma once
// A scene object: name, tag, layer, active flag, transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace orv {

class Component;
class Scene;
struct TypeInfo;
class SceneObject;

// Hears of an object's pose or layer changing: once, until the watcher
// calls changeSeen() (the physics keeps its colliders in step this way).
class ObjectWatcher {
public:
    virtual void objectChanged(SceneObject& o) = 0;

protected:
    ~ObjectWatcher() = default;
};

class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) {
        layer_ = layer;
        changed();
    }

    // Own flag, and the effective one (own flag of this object and every parent).
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Static geometry: batched by the renderer, baked into the navigation mesh.
    bool isStatic = false;
    bool isDestroying() const { return destroying_; }

    // Transform. Local values are relative to the parent.
    vec3 localPosition() const { return localPosition_; }
    quat localRotation() const { return localRotation_; }
    vec3 localScale() const { return localScale_; }
    vec3 localEulerAngles() const;
    void setLocalPosition(vec3 p);
    void setLocalRotation(quat q);
    void setLocalScale(vec3 s);
    void setLocalEulerAngles(vec3 degrees);

    vec3 position() const;
    quat rotation() const;
    vec3 eulerAngles() const;
    vec3 lossyScale() const;
    void setPosition(vec3 p);
    void setRotation(quat q);
    void setEulerAngles(vec3 degrees);
    void setPositionAndRotation(vec3 p, quat q);

    vec3 forward() const { return rotation() * math::forward; }
    vec3 right() const { return rotation() * math::right; }
    vec3 up() const { return rotation() * math::up; }
    void translate(vec3 worldDelta) { setPosition(position() + worldDelta); }
    void rotate(vec3 localEulerDegrees) { setLocalRotation(localRotation_ * math::fromEuler(localEulerDegrees)); }
    void lookAt(vec3 worldTarget, vec3 worldUp = math::up);

    const mat4& localToWorld() const;
    mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    vec3 transformPoint(vec3 p) const { return vec3(localToWorld() * vec4(p, 1)); }
    vec3 inverseTransformPoint(vec3 p) const { return vec3(worldToLocal() * vec4(p, 1)); }
    vec3 transformDirection(vec3 d) const { return rotation() * d; }
    vec3 inverseTransformDirection(vec3 d) const { return glm::inverse(rotation()) * d; }
    // Grows whenever this object's world pose changes (directly or through a parent).
    uint64_t poseVersion() const { return poseVersion_; }
    // One watcher at most (null: none); it hears of the next change after each changeSeen().
    void setWatcher(ObjectWatcher* w) {
        watcher_ = w;
        changeReported_ = false;
    }
    ObjectWatcher* watcher() const { return watcher_; }
    void changeSeen() { changeReported_ = false; }

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    // keepWorldPose: the object stays where it is in the world; otherwise its
    // local values are kept and it moves with the new parent.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    // A descendant by a path of names separated by '/', e.g. "Pivot/Camera".
    SceneObject* findChild(std::string_view path) const;
    bool isChildOf(const SceneObject& ancestor) const;
    SceneObject* root();
    // Path of names from the scene root, e.g. "Player/Pivot/Camera".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T* add(Args&&... args);
    Component* add(const TypeInfo& type);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T>
    T* getInParent() const;
    Component* get(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component of a type with a trigger hook of its own is here (the physics skips the others).
    bool hearsTriggers() const { return triggerHearers_ > 0; }

private:
    friend class Scene;
    friend class Component;
    friend class SceneLoaderAccess;
    Component* attach(std::unique_ptr<Component> c);
    void markPoseDirty();
    void changed() {
        if (watcher_ && !changeReported_) {
            changeReported_ = true;
            watcher_->objectChanged(*this);
        }
    }
    void refreshActiveInHierarchy(bool parentActive);
    void collectChildren(std::vector<SceneObject*>& out, bool includeInactive) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set true by the scene when it enters an active parent
    bool destroying_ = false;
    bool prototype_ = false;  // a loaded template file's original: never found, never live
    size_t ownedSlot_ = 0;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int triggerHearers_ = 0;  // of components_

    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    mutable mat4 world_{1};
    mutable bool worldDirty_ = true;
    uint64_t poseVersion_ = 0;
    ObjectWatcher* watcher_ = nullptr;
    bool changeReported_ = false;
};

}  // namespace orv

#include "engine/core/Component.h"

namespace orv {

template <class T, class... Args>
T* SceneObject::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->type_ = &typeInfoOf<T>();
    return static_cast<T*>(attach(std::move(c)));
}

template <class T>
T* SceneObject::get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_)
        if (T* t = get<T>()) return t;
    for (SceneObject* ch : children_)
        if (T* t = ch->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getAllInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objs{const_cast<SceneObject*>(this)};
    collectChildren(objs, includeInactive);
    std::vector<T*> out;
    for (SceneObject* o : objs)
        if (includeInactive || o->activeInHierarchy_)
            for (T* t : o->getAll<T>()) out.push_back(t);
    return out;
}

template <class T>
T* Component::get() const {
    return object_->get<T>();
}

template <class T>
T* SceneObject::getInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace orv
