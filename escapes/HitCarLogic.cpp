/*
 * Knocks out an enemy that enters the trigger, choosing between the two by tag and leaving the
 * death itself to the enemy controller.
 */
#include "escapes/HitCarLogic.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/physics/Collider.h"

namespace orv {

void HitCarLogic::onTriggerEnter(Collider& other) {
    auto* ec = Status ? Status->get<EnemyController>() : findEnemyController(scene());
    if (!ec) return;
    const SceneObject& hit = other.object();
    if (hit.compareTag("orvella") && !ec->OrvellaKilled) {
        auto* ai = ec->Orvella ? ec->Orvella->get<AI_Orvella>() : nullptr;
        // Only an enemy in the middle of a catch is spared; one without an AI component is still
        // knocked out.
        if (!(ai && ai->CaughtPlayer)) ec->OrvellaDeath();
    }
    if (hit.compareTag("granpa") && !ec->GrandpaKilled) {
        auto* ai = ec->Grandpa ? ec->Grandpa->get<AI_Orvella>() : nullptr;
        if (!(ai && ai->CaughtPlayer)) ec->GrandpaDeath();
    }
}

void HitCarLogic::reflect(Reflector<HitCarLogic>& r) { r.field("Status", &HitCarLogic::Status); }
ORV_COMPONENT(HitCarLogic);

}  // namespace orv
