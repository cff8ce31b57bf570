#pragma once
// The physics service: a Bullet dynamics world holding the scene's colliders,
// stepped once per physics step (one Bullet step of exactly the step's length,
// no sub-steps or interpolation: the same results headless and windowed).
//
// Queries see colliders moved since the last step: the objects of colliders
// tell the physics when their pose or layer changes, and only those are
// brought up to date, before the next query or step. Other changes to a
// collider (its shape, trigger flag, Rigidbody settings) are read before every
// step on objects not marked static; a static object's colliders (which
// promise to stay as they are) are read again when the object moves or
// changes layer, or when they are enabled again.
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/physics/Raycast.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btConvexShape;
class btRigidBody;

namespace orv {

class World;
class Scene;
class SceneObject;
class Collider;
class ColliderBody;
class Rigidbody;
class HingeJoint;
struct Mesh;
struct MeshShape;
class TriggerTracker;
struct ShapeSpec;

class PhysicsWorld : public Service, private ObjectWatcher {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest hit first. Directions need not be normalised; a zero one hits nothing.
    std::optional<RaycastHit> raycast(vec3 origin, vec3 direction, float maxDistance = unlimitedDistance,
                                      LayerMask mask = defaultRaycastLayers(),
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> linecast(vec3 from, vec3 to, LayerMask mask = defaultRaycastLayers(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider on the ray, once each, nearest first.
    std::vector<RaycastHit> raycastAll(vec3 origin, vec3 direction, float maxDistance = unlimitedDistance,
                                       LayerMask mask = defaultRaycastLayers(),
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // A sphere swept from `origin`; a collider the sphere already touches at the
    // start is not reported.
    std::optional<RaycastHit> sphereCast(vec3 origin, float radius, vec3 direction,
                                         float maxDistance = unlimitedDistance,
                                         LayerMask mask = defaultRaycastLayers(),
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching or inside the sphere, in creation order. Mesh colliders
    // are hollow: only their surface counts.
    std::vector<Collider*> overlapSphere(vec3 center, float radius, LayerMask mask = layers::all,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    bool checkSphere(vec3 center, float radius, LayerMask mask = layers::all,
                     QueryTriggers triggers = QueryTriggers::Collide);

    // The layer collision matrix (every pair collides at first). It also
    // governs trigger events and character controllers; not the queries,
    // which take a mask.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;
    // Two colliders that never touch each other (nor set off triggers).
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);

    vec3 gravity() const;
    // Brings every collider up to date with its object now, static ones included.
    void syncTransforms();

    // Bullet itself, for the debug view and for measuring this wrapper.
    btDiscreteDynamicsWorld& bulletWorld() { return *dynamics_; }

    void fixedStep(float dt) override;
    void sceneUnloading(Scene&) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class HingeJoint;
    friend class CharacterController;
    friend class CapsuleMover;
    friend struct SweepCallback;
    friend struct MoverRay;
    class PairFilter;

    // Lifecycle reports from the components.
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rigidbodyEnabled(Rigidbody& rb);
    void rigidbodyDisabled(Rigidbody& rb);
    void addHinge(HingeJoint& h);
    void removeHinge(HingeJoint& h);

    // Whether two colliders may touch: different objects, layers that collide, not ignored.
    bool mayTouch(const Collider& a, const Collider& b) const;
    // Whether Bullet should pair them at all (adds the trigger and motion rules).
    bool shouldPair(const Collider& a, const Collider& b) const;

    void objectChanged(SceneObject& o) override;
    // The colliders of objects changed since the last sync, and those to rebuild.
    void syncForQuery();
    // Also every collider that may have changed: before a step.
    void syncForStep();
    void flushDirty();
    void syncCollider(Collider& c);
    void markStale(ColliderBody& b);
    void markObjectStale(SceneObject& o);
    static bool hasColliders(const SceneObject& o);
    void rebuild(Collider& c);
    void buildShape(ColliderBody& b, const ShapeSpec& spec, vec3 scale);
    // Puts the body at its object's pose; a teleport also resets where Bullet thinks it came from.
    void placeBody(ColliderBody& b, bool teleport);
    void enterWorld(ColliderBody& b);
    void leaveWorld(ColliderBody& b, bool wakeWhatRestsOnIt = true);
    void writeBackBodies();
    Collider* bodyColliderOf(const SceneObject& o) const;
    // The collider a Rigidbody simulates, and its Bullet body, brought up to date.
    Collider* simulatedCollider(const Rigidbody& rb);
    btRigidBody* liveBody(const Rigidbody& rb);
    std::shared_ptr<MeshShape> meshShape(const std::shared_ptr<const Mesh>& mesh);

    struct SweepHit {
        Collider* collider;
        vec3 point, normal;
        float fraction;
    };
    // A convex shape swept from `from` to `to`; `mover` (if any) ignores what it may not touch and triggers.
    std::optional<SweepHit> sweep(const btConvexShape& shape, vec3 from, vec3 to, LayerMask mask,
                                  QueryTriggers triggers, const Collider* mover) const;
    // The colliders a sphere touches, unsorted; with `firstOnly`, the first found alone.
    std::vector<Collider*> touchingSphere(vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                          bool firstOnly);
    // A ray of the mover's: solid colliders it may touch only.
    std::optional<SweepHit> moverRay(const Collider& mover, vec3 from, vec3 to) const;

    World& world_;
    std::unique_ptr<PairFilter> pairFilter_;  // outlives the Bullet world that calls it
    std::unique_ptr<TriggerTracker> triggers_;  // likewise, for the dispatcher's overlap tests
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

    std::vector<Collider*> colliders_;  // every collider in the world, each knows its slot
    std::vector<Collider*> watched_;    // those on objects not marked static
    bool watchListStale_ = false;
    std::vector<Collider*> dirty_;      // to rebuild before the next query or step
    std::vector<SceneObject*> changed_, changing_;  // objects whose pose or layer changed, and a spare list
    std::vector<HingeJoint*> hinges_;
    std::unordered_map<const Mesh*, std::weak_ptr<MeshShape>> meshShapes_;
    std::array<LayerMask, layers::count> layerMatrix_;
    // Several components cast the same ray in a frame (the camera's door,
    // trap and item rays): the last casts are answered again, to the bit,
    // while nothing in the world has moved, joined or left since.
    struct RayQuery {
        vec3 origin, direction;
        float maxDistance;
        LayerMask mask;
        QueryTriggers triggers;
        bool operator==(const RayQuery&) const;
    };
    struct CachedRay {
        RayQuery query;
        std::optional<RaycastHit> hit;
    };
    uint64_t worldVersion_ = 0;  // counts the changes a query could see
    uint64_t rayCacheVersion_ = 0;
    std::vector<CachedRay> rayCache_;
};

}  // namespace orv
