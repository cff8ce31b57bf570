// Ray casts, sweeps and overlap tests of the physics world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <bit>

#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace orv {

LayerMask defaultRaycastLayers() {
    static const LayerMask mask = ~layers::mask({"Ignore Raycast"});
    return mask;
}

// Rays longer than this are cut: the house fits well inside.
static constexpr float farthest = 1e4f;

namespace {

// What a query looks at: read from the collision object alone (its layer in
// the user index, its trigger flag in the second), as cheap as Bullet's own test.
struct QueryFilter {
    LayerMask mask;
    QueryTriggers triggers;
    bool accepts(const btBroadphaseProxy* proxy) const {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return (mask & layers::bit(o->getUserIndex())) &&
               (triggers == QueryTriggers::Collide || !(o->getUserIndex2() & triggerBit));
    }
};

// Whether a point moving from `from` by `motion`, over the part of the move
// up to `fraction`, comes within `reach` of the box of bounds [lo, hi].
bool reachesBounds(const btVector3& from, const btVector3& motion, btScalar fraction, const btVector3& reach,
                   const btVector3& lo, const btVector3& hi) {
    btScalar enter = 0, leave = fraction;
    for (int i = 0; i < 3; ++i) {
        btScalar low = lo[i] - reach[i] - from[i], high = hi[i] + reach[i] - from[i];
        if (btFabs(motion[i]) < btScalar(1e-9)) {
            if (low > 0 || high < 0) return false;
            continue;
        }
        btScalar a = low / motion[i], b = high / motion[i];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    return true;
}

// Whether a collider may still give a cast a nearer hit than the nearest so
// far. Bullet measures a collider for every box of its tree the whole cast
// passes through, and keeps a hit only when it is nearer than the nearest
// so far. Its iterative tests stop within a centimetre of a shape, so a hit
// lies within the collider's bounds widened by that: a collider whose widened
// bounds the cast reaches only beyond the nearest hit is left out, as Bullet
// would have measured it and kept the nearer one.
bool mayHitNearer(const btBroadphaseProxy* proxy, const btVector3& from, const btVector3& to, btScalar nearest,
                  const btVector3& reach = btVector3(0, 0, 0)) {
    btVector3 slack = reach + btVector3(1, 1, 1) * btScalar(0.05);
    return reachesBounds(from, to - from, nearest, slack, proxy->m_aabbMin, proxy->m_aabbMax);
}

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ClosestRay(vec3 from, vec3 to, QueryFilter f) : ClosestRayResultCallback(bt::toBt(from), bt::toBt(to)), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(proxy) && mayHitNearer(proxy, m_rayFromWorld, m_rayToWorld, m_closestHitFraction);
    }
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    QueryFilter filter;
    AllRays(vec3 from, vec3 to, QueryFilter f) : AllHitsRayResultCallback(bt::toBt(from), bt::toBt(to)), filter(f) {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
};

struct Contacts : btCollisionWorld::ContactResultCallback {
    QueryFilter filter;
    const btCollisionObject* probe;
    bool firstOnly;  // whether anything touches is all the caller asks
    std::vector<Collider*> found;
    Contacts(QueryFilter f, const btCollisionObject* p, bool first) : filter(f), probe(p), firstOnly(first) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !(firstOnly && !found.empty()) && filter.accepts(proxy);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        const btCollisionObject* o = a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        found.push_back(colliderOf(o));
        return 0;
    }
};

RaycastHit makeHit(const btCollisionObject* o, const btVector3& point, const btVector3& normal, float distance) {
    Collider* c = colliderOf(o);
    return {c, &c->object(), bt::toGlm(point), glm::normalize(bt::toGlm(normal)), distance};
}

}  // namespace

// Sweeps of queries, and of a moving collider (a character controller). A
// query skips what it overlaps at the start (Bullet reports it at distance 0);
// the mover skips what it may not touch and what it moves away from or along.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    QueryFilter filter;
    const PhysicsWorld& physics;
    const Collider* mover;
    btVector3 motion;
    btVector3 halfExtent;  // of the swept shape's bounds
    SweepCallback(const btConvexShape& shape, vec3 from, vec3 to, QueryFilter f, const PhysicsWorld& p,
                  const Collider* m)
        : ClosestConvexResultCallback(bt::toBt(from), bt::toBt(to)), filter(f), physics(p), mover(m),
          motion(bt::toBt(to - from)) {
        btVector3 lo, hi;
        shape.getAabb(btTransform::getIdentity(), lo, hi);
        halfExtent = (hi - lo) * btScalar(0.5);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!filter.accepts(proxy)) return false;
        if (!mayHitNearer(proxy, m_convexFromWorld, m_convexToWorld, m_closestHitFraction, halfExtent)) return false;
        return !mover || physics.mayTouch(*mover, *colliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (mover ? n.dot(motion) >= -1e-6f * motion.length() : r.m_hitFraction <= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

// A ray of a moving collider's: what it may touch, triggers left out.
struct MoverRay : btCollisionWorld::ClosestRayResultCallback {
    const PhysicsWorld& physics;
    const Collider& mover;
    MoverRay(vec3 from, vec3 to, const PhysicsWorld& p, const Collider& m)
        : ClosestRayResultCallback(bt::toBt(from), bt::toBt(to)), physics(p), mover(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !(o->getUserIndex2() & triggerBit) &&
               mayHitNearer(proxy, m_rayFromWorld, m_rayToWorld, m_closestHitFraction) &&
               physics.mayTouch(mover, *colliderOf(o));
    }
};

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::moverRay(const Collider& mover, vec3 from, vec3 to) const {
    MoverRay ray(from, to, *this, mover);
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) return std::nullopt;
    return SweepHit{colliderOf(ray.m_collisionObject), bt::toGlm(ray.m_hitPointWorld),
                    glm::normalize(bt::toGlm(ray.m_hitNormalWorld)), float(ray.m_closestHitFraction)};
}

// The same bits: a cast of equal numbers of another sign could end elsewhere by a rounding.
bool PhysicsWorld::RayQuery::operator==(const RayQuery& o) const {
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    for (int i = 0; i < 3; ++i)
        if (!same(origin[i], o.origin[i]) || !same(direction[i], o.direction[i])) return false;
    return same(maxDistance, o.maxDistance) && mask == o.mask && triggers == o.triggers;
}

std::optional<RaycastHit> PhysicsWorld::raycast(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    float distance = std::min(maxDistance, farthest);
    vec3 to = origin + direction / length * distance;
    syncForQuery();
    if (rayCacheVersion_ != worldVersion_) {
        rayCache_.clear();
        rayCacheVersion_ = worldVersion_;
    }
    const RayQuery query{origin, direction, maxDistance, mask, triggers};
    for (const CachedRay& c : rayCache_)
        if (c.query == query) return c.hit;
    ClosestRay ray(origin, to, {mask, triggers});
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    std::optional<RaycastHit> hit;
    if (ray.hasHit())
        hit = makeHit(ray.m_collisionObject, ray.m_hitPointWorld, ray.m_hitNormalWorld, ray.m_closestHitFraction * distance);
    constexpr size_t kept = 8;
    if (rayCache_.size() == kept) rayCache_.erase(rayCache_.begin());
    rayCache_.push_back({query, hit});
    return hit;
}

std::optional<RaycastHit> PhysicsWorld::linecast(vec3 from, vec3 to, LayerMask mask, QueryTriggers triggers) {
    return raycast(from, to - from, glm::length(to - from), mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0)) return hits;
    float distance = std::min(maxDistance, farthest);
    vec3 to = origin + direction / length * distance;
    syncForQuery();
    AllRays ray(origin, to, {mask, triggers});
    dynamics_->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    for (int i = 0; i < ray.m_collisionObjects.size(); ++i)
        hits.push_back(makeHit(ray.m_collisionObjects[i], ray.m_hitPointWorld[i], ray.m_hitNormalWorld[i],
                               ray.m_hitFractions[i] * distance));
    // A mesh reports each triangle it is hit on: keep its nearest.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::vector<Collider*> seen;
    std::erase_if(hits, [&](const RaycastHit& h) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) return true;
        seen.push_back(h.collider);
        return false;
    });
    return hits;
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(const btConvexShape& shape, vec3 from, vec3 to,
                                                          LayerMask mask, QueryTriggers triggers,
                                                          const Collider* mover) const {
    SweepCallback cb(shape, from, to, {mask, triggers}, *this, mover);
    btQuaternion identity = btQuaternion::getIdentity();
    dynamics_->convexSweepTest(&shape, btTransform(identity, bt::toBt(from)), btTransform(identity, bt::toBt(to)), cb);
    if (!cb.hasHit()) return std::nullopt;
    return SweepHit{colliderOf(cb.m_hitCollisionObject), bt::toGlm(cb.m_hitPointWorld),
                    glm::normalize(bt::toGlm(cb.m_hitNormalWorld)), float(cb.m_closestHitFraction)};
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers) {
    float length = glm::length(direction);
    if (!(length > 0) || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    float distance = std::min(maxDistance, farthest);
    syncForQuery();
    btSphereShape sphere(radius);
    auto hit = sweep(sphere, origin, origin + direction / length * distance, mask, triggers, nullptr);
    if (!hit) return std::nullopt;
    return RaycastHit{hit->collider, &hit->collider->object(), hit->point, hit->normal, hit->fraction * distance};
}

std::vector<Collider*> PhysicsWorld::touchingSphere(vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                                    bool firstOnly) {
    syncForQuery();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::toBt(center)));
    Contacts contacts({mask, triggers}, &probe, firstOnly);
    dynamics_->contactTest(&probe, contacts);
    return std::move(contacts.found);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    auto found = touchingSphere(center, radius, mask, triggers, false);
    std::sort(found.begin(), found.end(), [](Collider* a, Collider* b) { return a->id() < b->id(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Bullet measures no further collider once one touches.
bool PhysicsWorld::checkSphere(vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    return !touchingSphere(center, radius, mask, triggers, true).empty();
}

}  // namespace orv
