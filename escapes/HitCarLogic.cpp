#include "escapes/HitCarLogic.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/physics/Collider.h"
#include "player/Collaborators.h"

namespace orv {

void HitCarLogic::onTriggerEnter(Collider& other) {
    auto* ec = Status ? Status->get<EnemyController>() : findEnemyController(scene());
    if (!ec) return;
    const SceneObject& hit = other.object();
    if (hit.compareTag("orvella") && !ec->OrvellaKilled) {
        auto* ai = ec->Orvella ? ec->Orvella->get<AI_Orvella>() : nullptr;
        if (!(ai && ai->CaughtPlayer)) ec->OrvellaDeath();
    }
    // Grandpa's knock-out comes with his AI in the enemy controller.
    if (hit.compareTag("granpa") && !ec->GrandpaKilled) {
        Json caught = collab::read(ec->Grandpa.get(), "AI_Grandpa", "CaughtPlayer");
        if (!(caught.is_boolean() && caught.get<bool>())) collab::call(&ec->object(), "EnemyController", "GrandpaDeath");
    }
}

void HitCarLogic::reflect(Reflector<HitCarLogic>& r) { r.field("Status", &HitCarLogic::Status); }
ORV_COMPONENT(HitCarLogic);

}  // namespace orv
