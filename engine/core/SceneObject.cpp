/*
 * Keeps one node of the scene tree in step with its parent, its children and the scene that holds
 * it. Setters store local values and mark the whole subtree's poses stale; world matrices are
 * rebuilt only when read, pulling from the parent upwards. Name, tag, activity, root and component
 * changes are passed on to the scene after the node's own fields are updated.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace orv {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setName(std::string name) {
    if (name == name_) return;
    std::string old = std::move(name_);
    name_ = std::move(name);
    scene_->renamed(this, old);
}

void SceneObject::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_->retagged(this, old);
}

// Under an inactive parent, switching on only stores the flag. Switching off tells the scene only
// if the object was effectively active.
void SceneObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    if (active && parentActive && !destroying_) scene_->hierarchyActivated(this);
    else if (!active && activeInHierarchy_) scene_->hierarchyDeactivated(this);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    if (now) scene_->hierarchyActivated(this);
    else scene_->hierarchyDeactivated(this);
}

// ---- Transform ----

void SceneObject::markPoseDirty() {
    worldDirty_ = true;
    ++poseVersion_;
    changed();
    for (SceneObject* c : children_) c->markPoseDirty();
}

// A point is scaled, then rotated, then moved, then taken through the parent. Building a matrix
// also refreshes stale ancestors, so a clean object never sits below a stale one.
const mat4& SceneObject::localToWorld() const {
    if (worldDirty_) {
        mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(mat4(1), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void SceneObject::setLocalPosition(vec3 p) {
    localPosition_ = p;
    markPoseDirty();
}
void SceneObject::setLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    markPoseDirty();
}
void SceneObject::setLocalScale(vec3 s) {
    localScale_ = s;
    markPoseDirty();
}
vec3 SceneObject::localEulerAngles() const { return math::toEuler(localRotation_); }
void SceneObject::setLocalEulerAngles(vec3 d) { setLocalRotation(math::fromEuler(d)); }

vec3 SceneObject::position() const { return vec3(localToWorld()[3]); }

// Multiplies rotations up to the root on each call instead of reading the matrix, which also
// contains scale.
quat SceneObject::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

vec3 SceneObject::eulerAngles() const { return math::toEuler(rotation()); }

vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::setPosition(vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

// World rotation is parent times local, so the parent's inverse goes on the left: a yaw of 120
// under a parent yawed 90 stores 30.
void SceneObject::setRotation(quat q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void SceneObject::setEulerAngles(vec3 d) { setRotation(math::fromEuler(d)); }

// Both values are set before the single markPoseDirty, so the subtree is walked once and
// poseVersion_ grows by one.
void SceneObject::setPositionAndRotation(vec3 p, quat q) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    markPoseDirty();
}

void SceneObject::lookAt(vec3 target, vec3 worldUp) {
    vec3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(math::lookRotation(dir, worldUp));
}

// ---- Hierarchy ----

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
    // recursive walks endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // World values depend on parent_, so they are taken before the object is unlinked.
    vec3 p = position();
    quat r = rotation();
    vec3 s = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        scene_->detachRoot(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else scene_->attachRoot(this);
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * r) : r;
        vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
        // Divides per axis: world scale 6 under a parent scale of 2 stores 3. Where the parent's
        // scale is zero the world value is stored as it is.
        localScale_ = vec3(ps.x != 0 ? s.x / ps.x : s.x, ps.y != 0 ? s.y / ps.y : s.y, ps.z != 0 ? s.z / ps.z : s.z);
    }
    markPoseDirty();
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// "Pivot/Camera" looks for Pivot among the children, then Camera among Pivot's. The first match at
// each level is final, so a second Pivot is not tried. An empty path gives null.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* c : cur->children_)
            if (!c->destroying_ && c->name_ == head) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::collectChildren(std::vector<SceneObject*>& out, bool includeInactive) const {
    for (SceneObject* c : children_) {
        // Skipping a child skips its whole subtree.
        if (c->destroying_ || (!includeInactive && !c->activeInHierarchy_)) continue;
        out.push_back(c);
        c->collectChildren(out, includeInactive);
    }
}

// ---- Components ----

Component* SceneObject::add(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    c->type_ = &type;
    return attach(std::move(c));
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner, type and list entry are all in place before the scene hears of the component.
    // Callers set type_ first, since it is read here.
    raw->object_ = this;
    if (raw->type_->hearsTriggers) ++triggerHearers_;
    components_.push_back(std::move(c));
    scene_->componentAdded(raw);
    return raw;
}

// Matches the exact type only; the template get also finds derived types through dynamic_cast.
Component* SceneObject::get(const TypeInfo& type) const {
    for (auto& c : components_)
        if (c->type_ == &type && !c->destroying_) return c.get();
    return nullptr;
}

}  // namespace orv
