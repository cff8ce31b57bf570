/*
 * Each frame casts a ray down at the ground under Target and eases Target's pitch toward the slope
 * it finds. Nothing moves while the agent is missing, disabled or off the mesh.
 */
#include "creatures/MomAlign.h"

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace orv {

namespace {

quat fromToRotation(vec3 from, vec3 to) { return glm::rotation(glm::normalize(from), glm::normalize(to)); }

// Linear interpolation of rotations, the short way round, normalised.
quat lerpRotation(quat a, quat b, float t) {
    // q and -q are the same rotation; flipping one keeps the blend on the shorter arc.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - t) + b * t);
}

}  // namespace

void MomAlign::update() {
    SceneObject* target = Target.get();
    if (!target || !Agent || !Agent->isActiveAndEnabled() || !Agent->isOnNavMesh()) return;
    LayerMask mask = 0;
    for (const std::string& name : Layer)
        if (auto index = layers::index(name)) mask |= layers::bit(*index);
    if (Layer.empty()) mask = layers::mask({"Default"});
    // Starts 0.5 above Target and is 2 long, so it finds ground down to 1.5 below.
    auto hit = Physics::raycast(world(), target->position() + vec3(0, 0.5f, 0), -math::up, 2, mask,
                                QueryTriggers::Ignore);
    if (!hit) return;
    quat q = fromToRotation(target->up(), hit->normal) * target->rotation();
    vec3 now = target->eulerAngles();
    // Only the pitch comes from the slope; yaw and roll stay as they are.
    quat goal = math::fromEuler(vec3(math::toEuler(q).x, now.y, now.z));
    target->setRotation(lerpRotation(target->rotation(), goal, math::clamp01(time().deltaTime * RotMax)));
}

void MomAlign::reflect(Reflector<MomAlign>& r) {
    r.field("Agent", &MomAlign::Agent).field("Target", &MomAlign::Target).field("Layer", &MomAlign::Layer);
    r.field("RotMax", &MomAlign::RotMax);
}
ORV_COMPONENT(MomAlign);

}  // namespace orv
