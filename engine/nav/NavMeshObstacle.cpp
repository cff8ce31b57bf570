/*
 * Registers the obstacle with the navigation service while it is enabled and works out the
 * world-space volume to cut for it. carveShape derives that volume from the object's present
 * place, turn and scale.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"

namespace orv {

// An unknown name is reported and assigns nothing to `v`.
void FieldCodec<NavObstacleShape>::read(NavObstacleShape& v, const Json& j, LoadContext& ctx) {
    if (j == "Box") v = NavObstacleShape::Box;
    else if (j == "Capsule") v = NavObstacleShape::Capsule;
    else ctx.error("expected \"Box\" or \"Capsule\"");
}

void NavMeshObstacle::onEnable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
    if (auto* nav = world().service<NavigationWorld>()) nav->removeObstacle(*this);
}

NavMeshObstacle::CarveShape NavMeshObstacle::carveShape(float agentRadius, float stepHeight) const {
    const SceneObject& o = object();
    const vec3 scale = glm::abs(o.lossyScale());
    CarveShape c;
    c.shape = shape;
    c.center = o.transformPoint(center);
    // Agents keep their radius off it, and it cuts the floor it rests on even
    // when it stands a step above it.
    if (shape == NavObstacleShape::Box) {
        // Half a step more height and a centre half a step lower leave the top where it was and
        // drop the bottom by a whole step.
        vec3 half = size * scale * 0.5f;
        c.extents = vec3(half.x + agentRadius, half.y + stepHeight * 0.5f, half.z + agentRadius);
        c.center.y -= stepHeight * 0.5f;
        c.yaw = glm::radians(o.eulerAngles().y);
    } else {
        // The centre becomes the base: height 2 and step 0.35 put it 1.35 below the centre, and a
        // height of 2.35 keeps the top in place.
        const float h = height * scale.y;
        c.center.y -= h * 0.5f + stepHeight;
        c.extents = vec3(radius * std::max(scale.x, scale.z) + agentRadius, h + stepHeight, 0);
    }
    return c;
}

void NavMeshObstacle::reflect(Reflector<NavMeshObstacle>& r) {
    r.field("shape", &NavMeshObstacle::shape).field("center", &NavMeshObstacle::center).field("size", &NavMeshObstacle::size);
    r.field("radius", &NavMeshObstacle::radius).field("height", &NavMeshObstacle::height);
    r.field("carving", &NavMeshObstacle::carving);
}
ORV_COMPONENT(NavMeshObstacle);

}  // namespace orv
