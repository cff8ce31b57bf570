#pragma once
// What the physics queries take and return.
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"

namespace orv {

class Collider;
class SceneObject;

// Whether a query reports trigger colliders. As in common game engines, they are
// reported unless the query says Ignore.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;  // valid for the current frame only
    SceneObject* object = nullptr;
    vec3 point{0};
    vec3 normal{0};
    float distance = 0;  // from the origin along the direction (a sphere cast: of the sphere's centre)
};

// Every layer but "Ignore Raycast": what casts look at unless told otherwise.
LayerMask defaultRaycastLayers();

inline constexpr float unlimitedDistance = std::numeric_limits<float>::infinity();

}  // namespace orv
