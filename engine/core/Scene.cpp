/*
 * Runs the life of a scene's objects: they are adopted into an owner list, woken and enabled when
 * their hierarchy becomes active, stepped through per-frame component lists and freed late.
 * Creating and spawning go through adopt, then hierarchyActivated, which leads to awake and
 * onEnable. Hooks may change the scene while it is being walked, so list entries are nulled and
 * compacted after the pass, and destroying an object marks and queues it. The memory goes in
 * flushDestroyed, which must run outside the passes because they hold raw pointers.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace orv {

// ---- Index ----

void Scene::Index::remove(const std::string& key, SceneObject* o) {
    auto it = byKey.find(key);
    if (it == byKey.end()) return;
    // base() of a reverse iterator points one past its element, hence the extra step: with {a, b,
    // c} and b to remove, pos.base() is at c and next(pos).base() at b. The rest keep their order,
    // so a find still meets the earliest first.
    auto& v = it->second;
    // From the back: the newest objects (spawned copies) are the ones that go.
    if (auto pos = std::find(v.rbegin(), v.rend(), o); pos != v.rend()) v.erase(std::next(pos).base());
    if (v.empty()) byKey.erase(it);
}

// The pointer leads into the index itself and is good until the next add or remove, so read it at
// once and don't keep it.
const std::vector<SceneObject*>* Scene::Index::get(std::string_view key) const {
    auto it = byKey.find(std::string(key));
    return it == byKey.end() ? nullptr : &it->second;
}

// ---- Lifetime ----

Scene::Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

// The flush belongs in the destructor body: its hooks still need the indices, lists and sequences,
// which are members and die once the body is done.
Scene::~Scene() {
    tearingDown_ = true;
    // Objects go the way they would if destroyed: disabled, then destroyed.
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots)
        if (!r->destroying_) destroy(r);
    flushDestroyed();
}

// Takes ownership and files the object but wakes nothing; activation is up to the caller. Name,
// tag and prototype flag must be set beforehand, as they decide the indexing. ownedSlot_ is the
// position in owned_, which lets release find the owner without a search.
SceneObject* Scene::adopt(std::unique_ptr<SceneObject> o, SceneObject* parent) {
    SceneObject* raw = o.get();
    raw->ownedSlot_ = owned_.size();
    owned_.push_back(std::move(o));
    ++objectCount_;
    if (!raw->prototype_) {
        byName_.add(raw->name_, raw);
        byTag_.add(raw->tag_, raw);
    }
    raw->parent_ = parent;
    if (parent) parent->children_.push_back(raw);
    else roots_.push_back(raw);
    return raw;
}

SceneObject* Scene::create(std::string name, SceneObject* parent) {
    SceneObject* o = adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
    o->markPoseDirty();
    if (!parent || parent->activeInHierarchy_) hierarchyActivated(o);
    return o;
}

void Scene::attachRoot(SceneObject* o) { roots_.push_back(o); }

void Scene::detachRoot(SceneObject* o) {
    if (auto it = std::find(roots_.begin(), roots_.end(), o); it != roots_.end()) roots_.erase(it);
}

void Scene::renamed(SceneObject* o, const std::string& oldName) {
    // A dying object has already left the index in markDestroying. Adding it again under a new
    // name would leave a dangling pointer there once it is freed.
    if (o->prototype_ || o->destroying_) return;
    byName_.remove(oldName, o);
    byName_.add(o->name_, o);
}

void Scene::retagged(SceneObject* o, const std::string& oldTag) {
    if (o->prototype_ || o->destroying_) return;
    byTag_.remove(oldTag, o);
    byTag_.add(o->tag_, o);
}

// ---- Finding ----

static SceneObject* firstOf(const std::vector<SceneObject*>* v, bool includeInactive) {
    if (!v) return nullptr;
    for (SceneObject* o : *v)
        if (includeInactive || o->activeInHierarchy()) return o;
    return nullptr;
}

SceneObject* Scene::find(std::string_view name) const { return firstOf(byName_.get(name), false); }
SceneObject* Scene::findIncludingInactive(std::string_view name) const { return firstOf(byName_.get(name), true); }
SceneObject* Scene::findWithTag(std::string_view tag) const { return firstOf(byTag_.get(tag), false); }

static std::vector<SceneObject*> allOf(const std::vector<SceneObject*>* v, bool includeInactive) {
    std::vector<SceneObject*> out;
    if (v)
        for (SceneObject* o : *v)
            if (includeInactive || o->activeInHierarchy()) out.push_back(o);
    return out;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag, bool includeInactive) const {
    return allOf(byTag_.get(tag), includeInactive);
}

std::vector<SceneObject*> Scene::findAllNamed(std::string_view name, bool includeInactive) const {
    return allOf(byName_.get(name), includeInactive);
}

// componentAdded files components by type without looking at the prototype flag, and a destroyed
// component stays filed until flushDestroyed, so both kinds are skipped here.
Component* Scene::findComponent(const TypeInfo& type, bool includeInactive) const {
    auto it = byType_.find(&type);
    if (it == byType_.end()) return nullptr;
    for (Component* c : it->second)
        if (!c->destroying_ && !c->object_->prototype_ && (includeInactive || c->isActiveAndEnabled())) return c;
    return nullptr;
}

std::vector<Component*> Scene::componentsOf(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    auto it = byType_.find(&type);
    if (it == byType_.end()) return out;
    for (Component* c : it->second)
        if (!c->destroying_ && !c->object_->prototype_ && (includeInactive || c->isActiveAndEnabled()))
            out.push_back(c);
    return out;
}

SceneObject* Scene::findPath(std::string_view path) const {
    size_t slash = path.find('/');
    // For "Player/Pivot/Camera" the head is "Player" and findChild gets "Pivot/Camera". Roots may
    // share a name, so one that lacks the child doesn't end the search.
    std::string_view head = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->destroying_ || r->prototype_ || r->name_ != head) continue;
        if (slash == std::string_view::npos) return r;
        if (SceneObject* c = r->findChild(path.substr(slash + 1))) return c;
    }
    return nullptr;
}

// ---- Component lifecycle ----

void Scene::componentAdded(Component* c) {
    byType_[c->type_].push_back(c);
    SceneObject* o = c->object_;
    if (!o->activeInHierarchy_) return;
    c->awoken_ = true;
    c->awake();
    // awake may have disabled or destroyed the component or switched its object off, so the state
    // is read again before onEnable.
    if (c->enabled_ && !c->destroying_ && o->activeInHierarchy_) goLive(c);
}

void Scene::listIn(List& list, int& slot, Component* c) {
    if (slot >= 0) return;
    slot = int(list.size());
    list.push_back(c);
}

// Nulls the entry instead of erasing it: runList may be walking this list by index, and erasing
// would shift the later components away from the slots they remember. compactAll closes the gaps.
void Scene::unlist(List& list, int& slot, Component*) {
    if (slot < 0) return;
    list[slot] = nullptr;
    slot = -1;
    listsDirty_ = true;
}

// live_ is set first, so a repeated call does nothing and onEnable may itself disable the
// component. start is queued as long as it hasn't run, so enabling again later brings no second
// one.
void Scene::goLive(Component* c) {
    if (c->live_) return;
    c->live_ = true;
    const TypeInfo& t = *c->type_;
    if (t.hasUpdate) listIn(updates_, c->updateSlot_, c);
    if (t.hasFixedUpdate) listIn(fixedUpdates_, c->fixedSlot_, c);
    if (t.hasLateUpdate) listIn(lateUpdates_, c->lateSlot_, c);
    if (!c->started_) listIn(starts_, c->startSlot_, c);
    c->onEnable();
}

void Scene::goDormant(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    unlist(updates_, c->updateSlot_, c);
    unlist(fixedUpdates_, c->fixedSlot_, c);
    unlist(lateUpdates_, c->lateSlot_, c);
    unlist(starts_, c->startSlot_, c);
    c->onDisable();
}

// Handles an object's own components before its children, so a parent's awake comes before theirs.
// A child with activeSelf_ off stays asleep with its whole subtree. Prototypes are turned away
// here, which keeps their hooks from running.
void Scene::hierarchyActivated(SceneObject* o) {
    if (o->prototype_) return;
    o->activeInHierarchy_ = true;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroying_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->awake();
        }
        if (c->enabled_ && o->activeInHierarchy_ && !c->destroying_) goLive(c);
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        SceneObject* ch = o->children_[i];
        if (ch->activeSelf_ && !ch->destroying_ && !ch->activeInHierarchy_ && o->activeInHierarchy_)
            hierarchyActivated(ch);
    }
}

void Scene::hierarchyDeactivated(SceneObject* o) {
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        goDormant(c);
        sequences_.stopAll(c);  // an inactive object runs no timed sequences
    }
    for (size_t i = 0; i < o->children_.size(); ++i) {
        SceneObject* ch = o->children_[i];
        if (ch->activeInHierarchy_) hierarchyDeactivated(ch);
    }
}

void Scene::activateLoaded() {
    // Walks a copy because awake may create roots and so reallocate roots_. Those new roots were
    // already activated by create and need no visit.
    std::vector<SceneObject*> roots = roots_;
    for (SceneObject* r : roots)
        if (r->activeSelf_ && !r->activeInHierarchy_ && !r->destroying_) hierarchyActivated(r);
}

// ---- Loop stages ----

void Scene::compact(List& list, int Component::*slot) {
    // r reads and w writes, so order is kept: {a, null, b} becomes {a, b} and b's slot goes from 2
    // to 1. The slot must follow, as unlist nulls exactly that index.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*slot = int(w);
        ++w;
    }
    list.resize(w);
}

void Scene::compactAll() {
    if (!listsDirty_) return;
    compact(updates_, &Component::updateSlot_);
    compact(fixedUpdates_, &Component::fixedSlot_);
    compact(lateUpdates_, &Component::lateSlot_);
    compact(starts_, &Component::startSlot_);
    listsDirty_ = false;
}

void Scene::runList(List& list, void (Component::*hook)()) {
    size_t n = list.size();  // components listed during the pass wait for the next one
    for (size_t i = 0; i < n; ++i)
        if (Component* c = list[i]) (c->*hook)();
    compactAll();
}

void Scene::runStarts() {
    if (starts_.empty()) return;
    List pending;
    pending.swap(starts_);
    // These slots refer to the queue just swapped out. Left alone, unlist would null another
    // component's entry in the new starts_, and listIn would take this one as already listed.
    for (Component* c : pending)
        if (c) c->startSlot_ = -1;
    for (Component* c : pending) {
        // An earlier start may have disabled this component; goLive lists it again when it is next
        // enabled. If it was disabled and enabled again meanwhile, it is also in starts_, and
        // started_ stops a second call.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        c->start();
    }
    compactAll();
}

void Scene::runFixedUpdate() {
    runStarts();
    runList(fixedUpdates_, &Component::fixedUpdate);
}

void Scene::runUpdate() {
    runStarts();
    runList(updates_, &Component::update);
}

void Scene::runLateUpdate() { runList(lateUpdates_, &Component::lateUpdate); }

// ---- Spawning ----

void FieldCodec<Template>::read(Template& v, const Json& j, LoadContext& ctx) {
    v = {};
    if (j.is_null()) return;
    if (j.is_object() && j.contains("template")) {
        if (!j["template"].is_string()) return ctx.error("a template is named by a text");
        std::string name = j["template"].get<std::string>();
        if (ctx.templateExists(name)) v.file = name;
        return;
    }
    v.object = ctx.resolveObject(j);
}

Json FieldCodec<Template>::write(const Template& v) {
    if (!v.file.empty()) return Json{{"template", v.file}};
    return writeObjectRef(v.object.get());
}

std::string Template::name() const {
    if (SceneObject* o = object.get()) return o->name();
    return file;
}

// The copy is built asleep and activated last, so awake sees finished fields and the final pose.
// Remapping waits for the whole tree, since a component may refer to a child that is cloned after
// it.
SceneObject* Scene::instantiate(const SceneObject& original, vec3 position, quat rotation, SceneObject* parent) {
    RefRemap map;
    std::vector<Component*> cloned;
    SceneObject* copy = cloneTree(original, parent, map, cloned);
    for (Component* c : cloned)
        for (const FieldInfo& f : c->type_->fields)
            if (f.remap) f.remap(*c, map);
    copy->setName(original.name() + "(Clone)");
    copy->setPositionAndRotation(position, rotation);
    if (copy->activeSelf_ && (!parent || parent->activeInHierarchy_)) hierarchyActivated(copy);
    return copy;
}

SceneObject* Scene::cloneTree(const SceneObject& src, SceneObject* parent, RefRemap& map,
                              std::vector<Component*>& cloned) {
    // prototype_ is not copied, so a copy of a template becomes an ordinary, indexed object. The
    // tag is set before adopt, which files by it.
    auto o = std::make_unique<SceneObject>(*this, src.name_);
    o->tag_ = src.tag_;
    o->layer_ = src.layer_;
    o->isStatic = src.isStatic;
    o->activeSelf_ = src.activeSelf_;
    o->localPosition_ = src.localPosition_;
    o->localRotation_ = src.localRotation_;
    o->localScale_ = src.localScale_;
    SceneObject* dst = adopt(std::move(o), parent);  // not live until activated below
    map.map[&src] = dst;
    for (auto& c : src.components_) {
        if (c->destroying_) continue;
        if (!c->type_->clone) {
            log("spawn: component ", c->type_->name, " on '", src.name_, "' cannot be copied");
            continue;
        }
        std::unique_ptr<Component> copy = c->type_->clone(*c);
        copy->type_ = c->type_;
        map.map[c.get()] = copy.get();
        cloned.push_back(dst->attach(std::move(copy)));
    }
    for (SceneObject* ch : src.children_)
        if (!ch->destroying_) cloneTree(*ch, dst, map, cloned);
    return dst;
}

SceneObject* Scene::instantiate(const Template& t, vec3 position, quat rotation, SceneObject* parent) {
    // An object wins over a file. A copy from a file is named after the file, so template "Crate"
    // gives "Crate(Clone)" whatever its root object is called.
    if (SceneObject* o = t.object.get()) return instantiate(*o, position, rotation, parent);
    if (t.file.empty()) return nullptr;
    SceneObject* proto = SceneLoader::templatePrototype(*this, t.file);
    if (!proto) return nullptr;
    SceneObject* copy = instantiate(*proto, position, rotation, parent);
    copy->setName(t.file + "(Clone)");
    return copy;
}

// ---- Destruction ----

template <class F>
static void forEachInTree(SceneObject* o, F&& f) {
    f(o);
    for (size_t i = 0; i < o->children().size(); ++i) forEachInTree(o->children()[i], f);
}

// The subtree is marked now and freed in flushDestroyed, so a hook that destroys its own object
// can still finish. The mark also prevents queueing it twice.
void Scene::destroy(SceneObject* o) {
    if (!o || o->destroying_) return;
    markDestroying(o);
    destroyQueue_.push_back(o);
}

void Scene::markDestroying(SceneObject* o) {
    o->destroying_ = true;
    if (!o->prototype_) {
        byName_.remove(o->name_, o);
        byTag_.remove(o->tag_, o);
    }
    for (SceneObject* c : o->children_)
        if (!c->destroying_) markDestroying(c);
}

void Scene::destroy(Component* c) {
    if (!c || c->destroying_) return;
    c->destroying_ = true;
    destroyComponentQueue_.push_back(c);
}

void Scene::unlistType(Component* c) {
    auto& list = byType_[c->type_];
    if (auto it = std::find(list.rbegin(), list.rend(), c); it != list.rend()) list.erase(std::next(it).base());
}

void Scene::release(SceneObject* o) {
    for (SceneObject* c : o->children_) release(c);
    o->children_.clear();
    for (auto& c : o->components_) unlistType(c.get());
    // Swap-remove from the owner list; the unique_ptr frees the object.
    size_t slot = o->ownedSlot_;
    // The last owner fills the hole: with slots 0 to 3 and slot 1 released, the object from slot 3
    // moves to 1 and its ownedSlot_ must change with it. doomed frees the object on return.
    std::unique_ptr<SceneObject> doomed = std::move(owned_[slot]);
    if (slot + 1 != owned_.size()) {
        owned_[slot] = std::move(owned_.back());
        owned_[slot]->ownedSlot_ = slot;
    }
    owned_.pop_back();
    --objectCount_;
}

void Scene::flushDestroyed() {
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponentQueue_);
        for (Component* c : comps) {
            SceneObject* o = c->object_;
            if (o->destroying_) continue;  // goes with its object below
            goDormant(c);
            sequences_.stopAll(c);
            // onDestroy pairs with awake: a component that never woke, because its object was
            // never active, gets neither.
            if (c->awoken_) c->onDestroy();
            unlistType(c);
            if (c->type_->hearsTriggers) --o->triggerHearers_;
            auto& owned = o->components_;
            owned.erase(std::find_if(owned.begin(), owned.end(), [c](auto& p) { return p.get() == c; }));
        }
        // Only the tops of destroyed subtrees: their descendants go with them.
        std::vector<SceneObject*> tops;
        // If a parent and its child are both queued, the child is left out here. Releasing the
        // parent frees it, and a second release would touch freed memory.
        for (SceneObject* o : destroyQueue_)
            if (!o->parent_ || !o->parent_->destroying_) tops.push_back(o);
        destroyQueue_.clear();
        for (SceneObject* o : tops) {
            if (o->activeInHierarchy_) hierarchyDeactivated(o);
            forEachInTree(o, [this](SceneObject* t) {
                for (auto& c : t->components_) {
                    sequences_.stopAll(c.get());
                    if (c->awoken_) c->onDestroy();
                }
            });
        }
        // Freeing waits in a loop of its own until the hooks of all tops have run, so a hook can
        // still reach another object dying in the same round.
        for (SceneObject* o : tops) {
            if (o->parent_) {
                auto& sib = o->parent_->children_;
                sib.erase(std::find(sib.begin(), sib.end(), o));
            } else {
                detachRoot(o);
            }
            release(o);
        }
    }
    compactAll();
}

}  // namespace orv
