#pragma once
// The base of every component of the game and the engine.
//
// Hooks, in the order the engine calls them for one component:
//   awake      once, when its object is first active in the hierarchy
//   onEnable   each time it becomes enabled and active
//   start      once, before its first update
//   fixedUpdate / update / lateUpdate   per physics step / frame / after the frame
//   onDisable  each time it stops being enabled and active
//   onDestroy  once, at the end of the frame it was destroyed in
// Trigger hooks are called by the physics service for trigger volumes.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace orv {

class SceneObject;
class Scene;
class World;
class Collider;
struct Time;
struct TypeInfo;

class Component : public Tracked {
public:
    Component() = default;
    // Copies (template spawning) share the fields, never the runtime state.
    Component(const Component& o) : Tracked(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& object() const { return *object_; }
    Scene& scene() const;
    World& world() const;
    const Time& time() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* get() const;  // a component of this object

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}

    SequenceId startSequence(Sequence seq);
    void stopSequence(SequenceId id);
    void stopAllSequences();

private:
    friend class SceneObject;
    friend class Scene;
    friend class SequenceScheduler;
    friend class SceneLoaderAccess;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool destroying_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // awake has run and onEnable is in effect
    // Positions in the scene's update lists, -1 when not listed.
    int updateSlot_ = -1, fixedSlot_ = -1, lateSlot_ = -1, startSlot_ = -1;
    std::vector<SequenceId> sequences_;
};

}  // namespace orv

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
