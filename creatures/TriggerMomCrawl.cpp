/*
 * Asks the enemy controller to start the crawl whenever the player enters. It holds no memory of
 * earlier entries, so each one makes the call again.
 */
#include "creatures/TriggerMomCrawl.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "player/Collaborators.h"

namespace orv {

void TriggerMomCrawl::start() {
    if (!EnemyController) EnemyController = scene().findIncludingInactive("EnemyController");
}

void TriggerMomCrawl::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) collab::call(EnemyController.get(), "EnemyController", "StartCrawlingMom");
}

void TriggerMomCrawl::reflect(Reflector<TriggerMomCrawl>& r) {
    r.field("EnemyController", &TriggerMomCrawl::EnemyController);
}
ORV_COMPONENT(TriggerMomCrawl);

}  // namespace orv
