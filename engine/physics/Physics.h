/*
 * Stateless static functions that take the world to ask as an argument, so callers need not fetch
 * its physics service. Casts and overlap tests share the layer mask and trigger options but differ
 * in their default mask.
 */
#pragma once
// The physics queries and settings by world, for game code: the world's
// PhysicsWorld does the work (see PhysicsWorld.h); a world without one hits
// nothing.
#include <optional>
#include <vector>

#include "engine/physics/Raycast.h"

namespace orv {

class World;

struct Physics {
    // direction need not be a unit vector: (0, 0, 2) with a maxDistance of 5 reaches 5 units, not
    // 10. A zero direction or a maxDistance of 0 or less hits nothing.
    static std::optional<RaycastHit> raycast(World& w, vec3 origin, vec3 direction, float maxDistance = unlimitedDistance,
                                             LayerMask mask = defaultRaycastLayers(),
                                             QueryTriggers triggers = QueryTriggers::Collide);
    // Equal end points hit nothing.
    static std::optional<RaycastHit> linecast(World& w, vec3 from, vec3 to, LayerMask mask = defaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RaycastHit> raycastAll(World& w, vec3 origin, vec3 direction,
                                              float maxDistance = unlimitedDistance,
                                              LayerMask mask = defaultRaycastLayers(),
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // A radius of 0 or less hits nothing.
    static std::optional<RaycastHit> sphereCast(World& w, vec3 origin, float radius, vec3 direction,
                                                float maxDistance = unlimitedDistance,
                                                LayerMask mask = defaultRaycastLayers(),
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The default mask is every layer, unlike the casts', so an object in "Ignore Raycast" is
    // found here but missed by a default raycast().
    static std::vector<Collider*> overlapSphere(World& w, vec3 center, float radius, LayerMask mask = layers::all,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    static bool checkSphere(World& w, vec3 center, float radius, LayerMask mask = layers::all,
                            QueryTriggers triggers = QueryTriggers::Collide);

    // The layer collision matrix belongs to the world: it outlives scene changes.
    static void ignoreLayerCollision(World& w, int a, int b, bool ignore = true);
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace orv
