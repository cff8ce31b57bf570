/*
 * One trigger handler sorts whoever enters by tag, or by name for the attic spider, and passes
 * them on to the matching knock-out or operation. PlayerCaughtInIt joins the branches: the
 * player's entry sets it, nothing here clears it, and from then on the granpa, spiderMom and
 * orvella branches do nothing.
 */
#include "traps/Poisoning.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"
#include "traps/Victims.h"

namespace orv {

void Poisoning::onTriggerEnter(Collider& other) {
    SceneObject& hit = other.object();
    EnemyController* ec = findEnemyController(scene());
    if (hit.compareTag("Player")) {
        const FallingHolder* fall = hit.getInParent<FallingHolder>();
        const bool inTheAir = fall && (fall->isFalling || fall->isLanding);
        if (!inTheAir)
            if (SceneObject* manage = scene().find("PlayerManage"))
                if (PlayerStatus* status = manage->get<PlayerStatus>()) status->NormalDeath();
        // Set even when the player was spared for being in the air.
        PlayerCaughtInIt = true;
    } else if (hit.compareTag("granpa")) {
        // A Grandpa who has already caught the player is left alone; the false below picks the
        // short knock-out.
        if (!PlayerCaughtInIt && ec && !ec->GrandpaKilled && !victims::grandpaCaughtPlayer(*ec))
            victims::knockOutGrandpa(*ec, false);
    } else if (hit.compareTag("spiderMom")) {
        SceneObject* mom = victims::holderUp(hit, "AI_MomSpider");
        // A missing IsHit reads as false, so HitMom is still called then.
        if (!PlayerCaughtInIt && !victims::flag(mom, "AI_MomSpider", "IsHit")) collab::call(mom, "AI_MomSpider", "HitMom");
    } else if (hit.name() == "SpiderAtticParent") {
        collab::call(victims::holderUp(hit, "AtticSpider"), "AtticSpider", "Dies");
    } else if (hit.compareTag("orvella") && !PlayerCaughtInIt && ec && !ec->OrvellaKilled) {
        const AI_Orvella* orvella = ec->Orvella ? ec->Orvella->get<AI_Orvella>() : nullptr;
        // With no AI_Orvella to ask, she counts as not having caught the player and is knocked
        // out.
        if (!orvella || !orvella->CaughtPlayer) victims::knockOutOrvella(*ec, false);
    }
}

void Poisoning::reflect(Reflector<Poisoning>& r) { r.field("PlayerCaughtInIt", &Poisoning::PlayerCaughtInIt); }
ORV_COMPONENT(Poisoning);

}  // namespace orv
