/*
 * Forwards each call to the PhysicsWorld registered as a service of the given world. The service
 * is looked up anew every time, so no state is kept here. Without one, queries give their empty
 * answer and settings are dropped.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace orv {

std::optional<RaycastHit> Physics::raycast(World& w, vec3 origin, vec3 direction, float maxDistance, LayerMask mask,
                                           QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    // A caller cannot tell a missing physics world from a ray that hit nothing.
    return p ? p->raycast(origin, direction, maxDistance, mask, triggers) : std::nullopt;
}

std::optional<RaycastHit> Physics::linecast(World& w, vec3 from, vec3 to, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    return p ? p->linecast(from, to, mask, triggers) : std::nullopt;
}

std::vector<RaycastHit> Physics::raycastAll(World& w, vec3 origin, vec3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    // Hits come nearest first, one for each collider, even where the ray crosses several triangles
    // of a mesh.
    return p ? p->raycastAll(origin, direction, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::sphereCast(World& w, vec3 origin, float radius, vec3 direction, float maxDistance,
                                              LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    // Colliders the sphere already overlaps at its origin are skipped; overlapSphere() finds
    // those.
    return p ? p->sphereCast(origin, radius, direction, maxDistance, mask, triggers) : std::nullopt;
}

std::vector<Collider*> Physics::overlapSphere(World& w, vec3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    // Ordered by collider id, without duplicates.
    return p ? p->overlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

bool Physics::checkSphere(World& w, vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    PhysicsWorld* p = w.service<PhysicsWorld>();
    // Stops measuring at the first touch, so it costs less than overlapSphere() for a yes or no.
    return p && p->checkSphere(center, radius, mask, triggers);
}

void Physics::ignoreLayerCollision(World& w, int a, int b, bool ignore) {
    if (PhysicsWorld* p = w.service<PhysicsWorld>()) p->ignoreLayerCollision(a, b, ignore);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    // The world is taken from a alone, so b is expected to be in the same one.
    if (PhysicsWorld* p = a.world().service<PhysicsWorld>()) p->ignoreCollision(a, b, ignore);
}

}  // namespace orv
