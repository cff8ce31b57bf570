#include "interaction/ImpactBodies.h"

#include <unordered_set>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

void ImpactBodies::start() {
    const vec3 centre = object().position();
    std::unordered_set<Rigidbody*> pushed;  // a body with several colliders is pushed once
    for (Collider* c : Physics::overlapSphere(world(), centre, RadiusImpact)) {
        Rigidbody* body = c->attachedRigidbody();
        if (!body || !pushed.insert(body).second) continue;
        const vec3 away = body->object().position() - centre;
        if (glm::length(away) < 1e-4f) continue;  // no way is away from the blast's own point
        body->addForce(glm::normalize(away) * PushImpact, ForceMode::Impulse);
    }
}

void ImpactBodies::reflect(Reflector<ImpactBodies>& r) {
    r.field("RadiusImpact", &ImpactBodies::RadiusImpact).field("PushImpact", &ImpactBodies::PushImpact);
}

ORV_COMPONENT(ImpactBodies);

}  // namespace orv
