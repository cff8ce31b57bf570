/*
 * Keeps a Bullet dynamics world in step with the scene's colliders and rigidbodies, and writes
 * simulated motion back to the objects. Colliders join and leave through lifecycle calls, while
 * changes to them are mostly just noted: stale colliders go in one list, changed objects in
 * another, and both are worked off before a query or step. A collider's body is then either
 * adjusted in place or rebuilt, which takes it out of Bullet and puts it back so that pairs, flags
 * and mass are decided afresh. A step runs in a fixed order: sync, hinges, simulation, write-back,
 * triggers. Changes that queries could notice raise a version counter.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerTracker.h"

namespace orv {

static const bool registered = ServiceRegistry::add(
    {"physics", 10, false, [](World& w) { return std::make_unique<PhysicsWorld>(w); }});

// Decides which pairs of colliders Bullet looks at (see shouldPair).
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsWorld& physics) : physics_(physics) {}
    // Bullet asks this for new candidate pairs only, not on each step, so a change in the answer
    // takes effect once one of the two bodies leaves the world and enters again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const Collider* a = colliderOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const Collider* b = colliderOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        return a && b && physics_.shouldPair(*a, *b);
    }

private:
    const PhysicsWorld& physics_;
};

// Members are built in the order the header declares them, not the order written here. The filter
// gets a half-built world, which is fine because it merely stores the reference.
PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      pairFilter_(std::make_unique<PairFilter>(*this)),
      triggers_(std::make_unique<TriggerTracker>()),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get(), *triggers_)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get())) {
    dynamics_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders keep their bounds; the sync updates those that move.
    dynamics_->setForceUpdateAllAabbs(false);
    dynamics_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    layerMatrix_.fill(layers::all);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders own their bodies and may outlive this service, so the bodies have to leave the
    // Bullet world while it still exists.
    if (Scene* s = world_.scene()) sceneUnloading(*s);
}

vec3 PhysicsWorld::gravity() const { return bt::toGlm(dynamics_->getGravity()); }

// ---- Colliders joining and leaving ----

void PhysicsWorld::markStale(ColliderBody& b) {
    // The flag mirrors membership of dirty_, so a collider marked several times before a sync is
    // listed and rebuilt once.
    if (b.stale) return;
    b.stale = true;
    dirty_.push_back(&b.collider);
}

void PhysicsWorld::addCollider(Collider& c) {
    // Having a body_ is what counts as being registered, here and in the loops over components, so
    // a repeated call does nothing.
    if (c.body_) return;
    c.body_ = std::make_unique<ColliderBody>(c);
    c.body_->slot = colliders_.size();
    colliders_.push_back(&c);
    if (c.object().watcher() != this) c.object().setWatcher(this);
    watchListStale_ = true;
    // Joining may change which collider of the object its Rigidbody simulates.
    markObjectStale(c.object());
}

// Undoes addCollider. The trigger exits are collected while the body still exists, but are sent
// only after all the lists are consistent again.
void PhysicsWorld::removeCollider(Collider& c) {
    if (!c.body_) return;
    ColliderBody& b = *c.body_;
    auto exits = triggers_->take(c);
    leaveWorld(b);
    // Removal in constant time: the last collider fills the gap. With A, B, C, D and B leaving
    // slot 1, D moves to slot 1 and the list shrinks to A, D, C. If the leaving collider is itself
    // the last, it is assigned to its own slot and popped.
    Collider* last = colliders_.back();
    colliders_[b.slot] = last;
    last->body_->slot = b.slot;
    colliders_.pop_back();
    if (b.stale) std::erase(dirty_, &c);
    // watched_ may still hold this pointer; syncForStep refills the list before reading it, as
    // long as this flag is set.
    watchListStale_ = true;
    c.body_.reset();
    // Runs after the reset so that the leaving collider is skipped and only its siblings are
    // marked: one of them may now have to take over the Rigidbody.
    markObjectStale(c.object());
    if (!hasColliders(c.object())) {
        c.object().setWatcher(nullptr);
        // No collider is left to sync, and the object may be destroyed before the next sync would
        // read this pointer.
        std::erase(changed_, &c.object());
    }
    // Last, as game code runs here and may add or remove colliders.
    for (auto& [a, other] : exits) TriggerTracker::sendExit(*a, *other);
}

bool PhysicsWorld::hasColliders(const SceneObject& o) {
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_) return true;
    return false;
}

// Only notes the object; syncForQuery does the work later, so many moves between two queries cost
// a single sync of the final pose.
void PhysicsWorld::objectChanged(SceneObject& o) { changed_.push_back(&o); }

void PhysicsWorld::markObjectStale(SceneObject& o) {
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_) markStale(*c->body_);
}

void PhysicsWorld::rigidbodyEnabled(Rigidbody& rb) { markObjectStale(rb.object()); }

// The pointers are cleared at once instead of waiting for the rebuild, since the Rigidbody may be
// gone by the time that runs.
void PhysicsWorld::rigidbodyDisabled(Rigidbody& rb) {
    for (auto& comp : rb.object().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_ && c->body_->rigidbody == &rb)
            c->body_->rigidbody = nullptr;
    markObjectStale(rb.object());
}

void PhysicsWorld::addHinge(HingeJoint& h) {
    if (std::find(hinges_.begin(), hinges_.end(), &h) == hinges_.end()) hinges_.push_back(&h);
}

void PhysicsWorld::removeHinge(HingeJoint& h) {
    // The constraint has to leave Bullet before the hinge is forgotten, because leaveWorld only
    // releases hinges it finds in hinges_.
    h.release(*dynamics_);
    std::erase(hinges_, &h);
}

void PhysicsWorld::sceneUnloading(Scene&) {
    // The scene's teardown follows: nothing is reported for it.
    for (HingeJoint* h : hinges_) h->release(*dynamics_);
    hinges_.clear();
    // Every body leaves the world before any is freed: a contact of one that
    // is gone must never be read while the next leaves.
    for (Collider* c : colliders_) leaveWorld(*c->body_, false);
    for (Collider* c : colliders_) {
        // With body_ empty, a later removeCollider for the same collider returns at once and never
        // touches the lists cleared below.
        c->body_.reset();
        c->object().setWatcher(nullptr);
    }
    triggers_->clear();  // after the pairs went
    colliders_.clear();
    watched_.clear();
    dirty_.clear();
    changed_.clear();
    meshShapes_.clear();
}

// ---- Who collides with whom ----

bool PhysicsWorld::mayTouch(const Collider& a, const Collider& b) const {
    if (&a.object() == &b.object()) return false;
    // Masking with 31 keeps the index within the matrix, so layer 33 counts as layer 1. Reading
    // a's row alone is enough because ignoreLayerCollision keeps the matrix symmetric.
    if (!(layerMatrix_[a.object().layer() & 31] & layers::bit(b.object().layer() & 31))) return false;
    // One list is enough here too, as ignoreCollision records each collider's id with the other.
    return std::find(a.ignored_.begin(), a.ignored_.end(), b.id()) == a.ignored_.end();
}

// Solid pairs need a simulated body; a trigger needs the other side, or
// itself, to move: a body, a character controller or a moved collider.
bool PhysicsWorld::shouldPair(const Collider& a, const Collider& b) const {
    if (!mayTouch(a, b)) return false;
    // Motion and trigger flag are those of the last rebuild, not the live component values. Both
    // colliders must therefore have a body_.
    const ColliderBody& x = *a.body_;
    const ColliderBody& y = *b.body_;
    if (x.trigger || y.trigger) return x.motion != Motion::Static || y.motion != Motion::Static;
    return x.motion == Motion::Dynamic || y.motion == Motion::Dynamic;
}

bool PhysicsWorld::layersCollide(int a, int b) const { return layerMatrix_[a & 31] & layers::bit(b & 31); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    // Layers out of range are ignored here, whereas layersCollide wraps them.
    if (a < 0 || b < 0 || a >= layers::count || b >= layers::count) return;
    if (ignore) {
        // Ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5; both must change or mayTouch
        // would depend on the order of its arguments.
        layerMatrix_[a] &= ~layers::bit(b);
        layerMatrix_[b] &= ~layers::bit(a);
    } else {
        layerMatrix_[a] |= layers::bit(b);
        layerMatrix_[b] |= layers::bit(a);
    }
    // Bullet keeps the pairs it has: re-entering the world re-decides them.
    for (Collider* c : colliders_)
        if (c->body_->layer == a || c->body_->layer == b) markStale(*c->body_);
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // Whether the list changed: game code repeats its choice every frame.
    auto set = [ignore](Collider& c, uint64_t other) {
        auto it = std::find(c.ignored_.begin(), c.ignored_.end(), other);
        if (ignore && it == c.ignored_.end()) c.ignored_.push_back(other);
        else if (!ignore && it != c.ignored_.end()) c.ignored_.erase(it);
        else return false;
        return true;
    };
    bool changed = set(a, b.id());
    // The call stands before the || so that the second list is updated even when the first one
    // changed. Marking one collider is enough afterwards, since a pair is decided anew when either
    // side re-enters.
    changed = set(b, a.id()) || changed;
    // Bullet keeps the pairs it has: re-entering the world re-decides them.
    if (changed && a.body_) markStale(*a.body_);
}

// ---- Keeping Bullet in step with the scene ----

Collider* PhysicsWorld::bodyColliderOf(const SceneObject& o) const {
    // The first solid collider in component order wins, and the first trigger is only a fallback:
    // a trigger sphere followed by a solid box yields the box. Mesh colliders and character
    // controllers are never chosen.
    Collider* trigger = nullptr;
    for (auto& comp : o.components()) {
        auto* c = dynamic_cast<Collider*>(comp.get());
        if (!c || !c->body_ || dynamic_cast<MeshCollider*>(c) || dynamic_cast<CharacterController*>(c)) continue;
        if (!c->isTrigger) return c;
        if (!trigger) trigger = c;
    }
    return trigger;
}

Collider* PhysicsWorld::simulatedCollider(const Rigidbody& rb) {
    if (!rb.isActiveAndEnabled()) return nullptr;
    // The link from a body to its Rigidbody is set in rebuild, so pending rebuilds must run before
    // searching for it.
    flushDirty();
    for (auto& comp : rb.object().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_ && c->body_->rigidbody == &rb) return c;
    return nullptr;
}

btRigidBody* PhysicsWorld::liveBody(const Rigidbody& rb) {
    Collider* c = simulatedCollider(rb);
    if (!c) return nullptr;
    syncCollider(*c);  // a kinematic switch, a teleport
    // The sync may have rebuilt the collider and decided anew whether it carries the Rigidbody, so
    // the first answer can be out of date. A collider without a shape is not in the world and
    // gives null.
    c = simulatedCollider(rb);
    return c && c->body_->inWorld ? c->body_->body.get() : nullptr;
}

static float maxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// The Bullet shape of a collider's shape at the object's scale; the centre's offset goes in the body's pose.
static std::unique_ptr<btCollisionShape> primitiveShape(const ShapeSpec& s, vec3 scale) {
    switch (s.kind) {
        case ShapeSpec::Kind::Box: {
            // Mirrored objects have negative scales, but half extents must be positive. Size (1,
            // 2, 0.1) at scale (-2, 1, 1) gives (1, 1, 0.05).
            vec3 half = glm::abs(s.size * scale) * 0.5f;
            auto box = std::make_unique<btBoxShape>(bt::toBt(half));
            // Bullet keeps the margin inside the box: thin boxes need a thin one.
            box->setMargin(std::min(box->getMargin(), std::min({half.x, half.y, half.z}) * 0.5f));
            return box;
        }
        case ShapeSpec::Kind::Sphere:
            // A sphere can't be stretched, so the largest axis counts: radius 0.5 at scale (1, 3,
            // 2) becomes 1.5.
            return std::make_unique<btSphereShape>(s.radius * maxAbs(maxAbs(scale.x, scale.y), scale.z));
        case ShapeSpec::Kind::Capsule: {
            // k is the capsule's long axis. The other two axes scale the radius and k scales the
            // height.
            int k = s.upright ? 1 : s.axis;
            float radius = s.radius * maxAbs(scale[(k + 1) % 3], scale[(k + 2) % 3]);
            // Bullet's capsule height leaves out the round caps. Height 2 and radius 0.5 along y
            // at scale (2, 1.5, 1) give radius 1 and total height 3, so a cylinder of 1. A capsule
            // shorter than its two caps becomes a sphere.
            float cylinder = std::max(0.0f, s.height * std::abs(scale[k]) - 2 * radius);
            if (k == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (k == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ShapeSpec::Kind::Mesh:
            break;
    }
    return nullptr;
}

std::shared_ptr<MeshShape> PhysicsWorld::meshShape(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    // The cache holds weak pointers: colliders of the same mesh share one shape, which is freed
    // with its last user and built again when next needed.
    auto& cached = meshShapes_[mesh.get()];
    auto shape = cached.lock();
    if (!shape) {
        shape = MeshShape::build(mesh);
        cached = shape;
    }
    return shape;
}

void PhysicsWorld::buildShape(ColliderBody& b, const ShapeSpec& spec, vec3 scale) {
    // Spec and scale are kept so that syncCollider and rebuild can tell whether the shape is still
    // current. The offset is the scaled centre before rotation, which writeBackBodies needs to get
    // from body to object.
    b.spec = spec;
    b.scale = scale;
    b.offset = spec.center * scale;
    b.ownShape.reset();
    b.mesh.reset();
    if (spec.kind != ShapeSpec::Kind::Mesh) {
        b.ownShape = primitiveShape(spec, scale);
        return;
    }
    b.mesh = meshShape(b.collider.shapeMesh());
    // The scaled shape only refers to the shared mesh shape, so b.mesh must be held as long as
    // ownShape is.
    if (b.mesh && scale != vec3(1))
        b.ownShape = std::make_unique<btScaledBvhTriangleMeshShape>(b.mesh->shape.get(), bt::toBt(scale));
}

// Bullet's damping d scales the velocity by (1 - d)^dt; the game's drag divides it by (1 + drag dt).
static float dampingFor(float drag, float dt) {
    if (drag <= 0 || dt <= 0) return 0;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. Drag 5 at a step of 0.02 gives d = 1 - 1.1^-50,
    // about 0.9915, and over one step Bullet then scales the velocity by 1 / 1.1, about 0.909.
    return 1 - std::pow(1 + dt * drag, -1 / dt);
}

// A small body that moves more than its own thickness in a step (a key
// thrown to the floor) is swept along its path instead of jumping through
// thin floors and walls.
static void sweepWhenFast(btRigidBody& body) {
    btVector3 lo, hi;
    btTransform identity;
    identity.setIdentity();
    // The bounds at the identity pose give the shape's own size, whatever the body's present
    // rotation.
    body.getCollisionShape()->getAabb(identity, lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    // These are half extents: a box of 0.2 by 0.1 by 0.4 is swept once it moves more than 0.05 in
    // a step, using a sphere of radius 0.045 that fits inside it.
    body.setCcdMotionThreshold(thinnest);
    body.setCcdSweptSphereRadius(thinnest * 0.9f);
}

static void applySettings(ColliderBody& b, const RigidbodySettings& s, vec3 gravity) {
    btRigidBody& body = *b.body;
    // Bullet takes a mass of zero to mean an immovable body, so a dynamic one needs a small
    // positive mass.
    float mass = std::max(s.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    b.shape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    body.setDamping(dampingFor(s.drag, s.step), dampingFor(s.angularDrag, s.step));
    body.setAngularFactor(s.freezeRotation ? 0 : 1);
    // The zero angular factor stops new spin from being added but leaves existing spin running.
    if (s.freezeRotation) body.setAngularVelocity(btVector3(0, 0, 0));
    if (s.useGravity) {
        // Unless this flag is set, Bullet gives a dynamic body the world's gravity when it is
        // added, so the flag must be right before enterWorld.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(bt::toBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    b.applied = s;
}

void PhysicsWorld::rebuild(Collider& c) {
    ColliderBody& b = *c.body_;
    SceneObject& o = c.object();
    // Bullet files a body by its flags and pairs when it is added, so it has to be out of the
    // world while these change.
    leaveWorld(b);
    b.stale = false;
    // A pose that differs from the one last placed means the game moved the object. moved_ is not
    // reset here, so a collider without a Rigidbody stays kinematic from then on.
    if (b.body && o.poseVersion() != b.poseVersion) c.moved_ = true;

    Rigidbody* rb = c.attachedRigidbody();
    // Just one collider per object carries the Rigidbody. With two boxes on the object, the first
    // becomes dynamic and the second follows it as a kinematic body.
    b.rigidbody = rb && bodyColliderOf(o) == &c ? rb : nullptr;
    if (b.rigidbody) b.motion = rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    else if (rb || c.moved_ || dynamic_cast<CharacterController*>(&c)) b.motion = Motion::Kinematic;
    else b.motion = Motion::Static;

    ShapeSpec spec = c.shape();
    vec3 scale = o.lossyScale();
    // Building a shape can be costly, so a change of layer or trigger flag alone keeps the present
    // one.
    if (!b.shape() || spec != b.spec || scale != b.scale) buildShape(b, spec, scale);
    b.layer = o.layer();
    b.trigger = c.isTrigger;
    if (o.isStatic != b.objectStatic) watchListStale_ = true;
    b.objectStatic = o.isStatic;
    // Such a collider stays out of the world until another rebuild, and syncCollider returns early
    // for it because body may be null.
    if (!b.shape()) {
        log("physics: ", o.path(), " has a collider without a shape (no mesh?)");
        b.poseVersion = o.poseVersion();
        return;
    }

    bool hadBody = b.body != nullptr;
    if (!hadBody) {
        b.body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, b.shape()));
        b.body->setUserPointer(&c);
    } else {
        b.body->setCollisionShape(b.shape());
    }
    btRigidBody& body = *b.body;
    body.setUserIndex(b.layer & 31);
    body.setUserIndex2(b.trigger ? triggerBit : 0);
    // The body is reused across rebuilds, so flags of its former motion must be cleared before the
    // new ones are set.
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.motion == Motion::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (b.motion == Motion::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);

    if (b.motion == Motion::Dynamic) {
        applySettings(b, rb->settings(world_.time.fixedDeltaTime), gravity());
        sweepWhenFast(body);
        // Forced because a body that was kinematic still has DISABLE_DEACTIVATION, which the
        // ordinary setter would not replace.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    } else {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.updateInertiaTensor();
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.forceActivationState(b.motion == Motion::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (b.rigidbody) b.applied = rb->settings(world_.time.fixedDeltaTime);
    }
    // A kinematic collider keeps its previous pose as the start of its move,
    // so that Bullet gives it the velocity of the move.
    placeBody(b, !hadBody || b.motion != Motion::Kinematic);
    // Comes last, as Bullet reads the flags, gravity and pose set above when the body is added.
    enterWorld(b);
}

// Where the body of a collider belongs: its centre, turned with its object.
static btTransform poseOf(const ColliderBody& b) {
    const SceneObject& o = b.collider.object();
    // An upright shape ignores the object's rotation, though its centre still turns with the
    // object.
    quat rotation = b.spec.upright ? quat(1, 0, 0, 0) : o.rotation();
    return bt::toBt(o.transformPoint(b.spec.center), rotation);
}

void PhysicsWorld::placeBody(ColliderBody& b, bool teleport) {
    const SceneObject& o = b.collider.object();
    btTransform pose = poseOf(b);
    b.body->setWorldTransform(pose);
    // Marks earlier ray answers as outdated, as a query could now hit something else.
    ++worldVersion_;
    if (teleport) b.body->setInterpolationWorldTransform(pose);
    // Tells syncCollider that this pose has been dealt with; otherwise it would place the body
    // again.
    b.poseVersion = o.poseVersion();
}

void PhysicsWorld::enterWorld(ColliderBody& b) {
    // The pair filter decides; Bullet's own group test lets everything through.
    dynamics_->addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    ++worldVersion_;
    b.inWorld = true;
}

void PhysicsWorld::leaveWorld(ColliderBody& b, bool wakeWhatRestsOnIt) {
    if (!b.inWorld) return;
    // A constraint must not outlive its bodies in the world, so hinges using this one are released
    // before it is removed.
    for (HingeJoint* h : hinges_)
        if (h->uses(b.body.get())) h->release(*dynamics_);
    // What rested on it falls.
    for (int i = 0, n = wakeWhatRestsOnIt ? dispatcher_->getNumManifolds() : 0; i < n; ++i) {
        // Must happen before removeRigidBody, which destroys the body's contact manifolds.
        // Sleeping neighbours would otherwise hang in the air, since nothing else wakes them.
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getBody0() == b.body.get()) const_cast<btCollisionObject*>(m->getBody1())->activate();
        if (m->getBody1() == b.body.get()) const_cast<btCollisionObject*>(m->getBody0())->activate();
    }
    dynamics_->removeRigidBody(b.body.get());
    ++worldVersion_;
    b.inWorld = false;
}

// Compares the live component with what the body was last given and does the least that fits:
// nothing, new settings, a new pose or a full rebuild.
void PhysicsWorld::syncCollider(Collider& c) {
    if (!c.body_) return;
    ColliderBody& b = *c.body_;
    if (b.stale) return rebuild(c);
    SceneObject& o = c.object();
    bool poseChanged = o.poseVersion() != b.poseVersion;
    if (o.isStatic != b.objectStatic) {
        b.objectStatic = o.isStatic;
        watchListStale_ = true;
    }
    // Anything that affects pairing or the shape needs a rebuild. The scale is only compared after
    // a pose change.
    if (o.layer() != b.layer || c.isTrigger != b.trigger || c.shape() != b.spec ||
        (poseChanged && o.lossyScale() != b.scale))
        return rebuild(c);
    if (!b.inWorld) return;
    if (b.rigidbody) {
        RigidbodySettings s = b.rigidbody->settings(world_.time.fixedDeltaTime);
        // Switching between kinematic and dynamic changes mass, flags and pairs. Other settings go
        // in directly for a dynamic body, while a kinematic one gets them when it is rebuilt as
        // dynamic.
        if (s.isKinematic != b.applied.isKinematic) return rebuild(c);
        if (s != b.applied && b.motion == Motion::Dynamic) applySettings(b, s, gravity());
    }
    if (!poseChanged) return;
    if (b.motion == Motion::Static) return rebuild(c);  // it starts moving: kinematic from now on
    // Objects set again where they are (an animation holding its pose, the
    // player lying in bed) leave Bullet as it is.
    if (b.motion == Motion::Kinematic && poseOf(b) == b.body->getWorldTransform()) {
        b.poseVersion = o.poseVersion();
        return;
    }
    // A dynamic body moved by the game is teleported and gains no speed from the jump; a kinematic
    // one keeps its previous pose as the start of the move.
    placeBody(b, b.motion == Motion::Dynamic);
    if (b.motion == Motion::Dynamic) b.body->activate(true);
    dynamics_->updateSingleAabb(b.body.get());
}

void PhysicsWorld::flushDirty() {
    while (!dirty_.empty()) {
        std::vector<Collider*> list;
        // Rebuilding from a separate list lets colliders marked meanwhile land in dirty_ without
        // disturbing the iteration; the outer loop then picks them up.
        list.swap(dirty_);
        for (Collider* c : list)
            if (c->body_ && c->body_->stale) rebuild(*c);
    }
}

void PhysicsWorld::syncForQuery() {
    flushDirty();
    // A sync moves nothing, so nothing joins the list meanwhile.
    while (!changed_.empty()) {
        // Swapping the two lists keeps their memory for reuse, so regular syncs need not allocate.
        changing_.swap(changed_);
        for (SceneObject* o : changing_) {
            o->changeSeen();
            for (auto& comp : o->components())
                if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->body_) syncCollider(*c);
        }
        changing_.clear();
    }
}

void PhysicsWorld::syncForStep() {
    syncForQuery();
    // Checked after syncForQuery, which can itself find that an object's isStatic has changed.
    // Refilling here also drops pointers to removed colliders before the loop reads them.
    if (watchListStale_) {
        watched_.clear();
        for (Collider* c : colliders_)
            if (!c->object().isStatic) watched_.push_back(c);
        watchListStale_ = false;
    }
    for (Collider* c : watched_) syncCollider(*c);
}

void PhysicsWorld::syncTransforms() {
    syncForQuery();
    for (Collider* c : colliders_) syncCollider(*c);
}

void PhysicsWorld::writeBackBodies() {
    auto& bodies = dynamics_->getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody* body = bodies[i];
        // Sleeping bodies have not moved, and kinematic ones take their pose from the object
        // rather than giving it one.
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        ColliderBody& b = *colliderOf(body)->body_;
        const btTransform& pose = body->getWorldTransform();
        quat rotation = bt::toGlm(pose.getRotation());
        SceneObject& o = b.collider.object();
        // The object reports the move: its other colliders, and its children's, follow it.
        o.setPositionAndRotation(bt::toGlm(pose.getOrigin()) - rotation * b.offset, rotation);
        // Setting the object's pose raised its version. Recording it keeps the next sync from
        // mistaking the simulation's own move for a teleport by the game.
        b.poseVersion = o.poseVersion();
        // Bullet's bounds still hold the pose before the step.
        dynamics_->updateSingleAabb(body);
    }
}

void PhysicsWorld::fixedStep(float dt) {
    syncForStep();
    for (HingeJoint* h : hinges_) h->prepareStep(*this);
    // With zero sub-steps allowed, Bullet advances by exactly dt in one go and neither saves up
    // leftover time nor interpolates.
    dynamics_->stepSimulation(dt, 0, dt);
    ++worldVersion_;
    writeBackBodies();
    // Triggers come after the write-back so that objects already hold this step's poses when
    // overlaps are evaluated.
    triggers_->update();
}

}  // namespace orv
