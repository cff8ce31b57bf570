/*
 * Casts a ray along the latest step of each particle and passes every object it crosses to hit,
 * which picks a component by the object's tag or name and calls it through the weapons helpers.
 * Nothing is remembered between frames, so one object can be hit by several particles and again in
 * the next frame.
 */
#include "interaction/SprayPower.h"

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "interaction/WeaponReach.h"

namespace orv {

// A particle touches what lies on the way it flew this frame, trigger
// volumes included: the eyes are small trigger spheres.
void SprayPower::update() {
    const ParticleSystem* cloud = get<ParticleSystem>();
    const float dt = time().deltaTime;
    if (!cloud || !cloud->isPlaying() || dt <= 0) return;
    const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    for (const ParticleSystem::Particle& p : cloud->particles()) {
        const float step = glm::length(p.velocity) * dt;
        if (step <= 0) continue;
        // Scales the velocity to length 1: at speed 4 and dt 0.02 the step is 0.08 and the factor
        // 0.25. A zero step would divide by zero, hence the skip above.
        const vec3 along = p.velocity * (dt / step);
        for (const RaycastHit& h : Physics::raycastAll(world(), p.position - along * step, along, step, mask))
            if (h.object) hit(*h.object);
    }
}

void SprayPower::hit(SceneObject& o) {
    if (o.compareTag("spiderMom")) {
        // Many particles can land in one frame, so the flag is read first and HitMom is not called
        // again while IsHit is set.
        if (!weapons::flagOf(&o, "AI_MomSpider", "IsHit")) weapons::callOn(&o, "AI_MomSpider", "HitMom");
    } else if (o.name() == "PepperOrvellaEye") {
        weapons::callOn(&o, "P_hitOrvella", "HitAttempt");
    } else if (o.name() == "CrowNest") {
        if (!weapons::flagOf(&o, "CrowManage", "HurtTemp")) weapons::callOn(&o, "CrowManage", "HurtBird");
    } else if (o.name() == "PepperGrandpaEye") {
        weapons::callOn(&o, "P_hitGrandpa", "HitAttempt");
    }
}

void SprayPower::reflect(Reflector<SprayPower>&) {}
ORV_COMPONENT(SprayPower);

}  // namespace orv
