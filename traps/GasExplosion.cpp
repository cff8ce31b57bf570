/*
 * All the work is done once, in start(): a single sphere query gathers the colliders round the
 * object, and each is matched by tag to its effect, then pushed if it carries a Rigidbody.
 * RadiusImpact, PushImpact and CanKillPlayer therefore have to be set before start() runs.
 * Distance decides who is hit, not how hard.
 */
#include "traps/GasExplosion.h"

#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerStatus.h"
#include "player/Collaborators.h"
#include "traps/Victims.h"

namespace orv {

void GasExplosion::start() {
    PlayerStatus = scene().find("PlayerManage");
    // The orv:: is needed because the member PlayerStatus hides the type of that name here.
    orv::PlayerStatus* status = PlayerStatus ? PlayerStatus->get<orv::PlayerStatus>() : nullptr;
    EnemyController* ec = findEnemyController(scene());
    const vec3 centre = object().position();
    for (Collider* c : Physics::overlapSphere(world(), centre, RadiusImpact)) {
        SceneObject& hit = c->object();
        if (hit.compareTag("spiderMom"))
            collab::call(victims::holderUp(hit, "AI_MomSpider"), "AI_MomSpider", "HitMom");
        if (hit.compareTag("orvella") && ec && !ec->OrvellaKilled) victims::knockOutOrvella(*ec, true);
        if (hit.compareTag("granpa") && ec && !ec->GrandpaKilled) victims::knockOutGrandpa(*ec, true);
        if (hit.compareTag("Player") && CanKillPlayer && status) status->NormalDeath();
        if (Rigidbody* body = hit.get<Rigidbody>()) {
            // A body 3 to the side and 4 above has length 5, so with PushImpact 15 its impulse is
            // (9, 12, 0); one exactly at the centre gets none, instead of a division by zero.
            vec3 away = hit.position() - centre;
            float length = glm::length(away);
            body->addForce(length > 0 ? away / length * PushImpact : vec3(0), ForceMode::Impulse);
        }
    }
}

void GasExplosion::reflect(Reflector<GasExplosion>& r) {
    using G = GasExplosion;
    r.field("RadiusImpact", &G::RadiusImpact).field("PushImpact", &G::PushImpact);
    r.field("CanKillPlayer", &G::CanKillPlayer).field("PlayerStatus", &G::PlayerStatus);
}
ORV_COMPONENT(GasExplosion);

}  // namespace orv
