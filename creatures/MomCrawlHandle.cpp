/*
 * Two animation event handlers: one frees the key from the figure, the other hides the figure and
 * clears a flag on the enemy controller.
 */
#include "creatures/MomCrawlHandle.h"

#include "engine/core/Scene.h"
#include "game/Show.h"
#include "player/Collaborators.h"

namespace orv {

void MomCrawlHandle::start() {
    if (!EnemyController) EnemyController = scene().findIncludingInactive("EnemyController");
}

void MomCrawlHandle::DetachKey() {
    // Unparented first, the key is no longer hidden along with the body when MomOFF runs.
    if (SpiderKey) SpiderKey->setParent(nullptr, true);
}

void MomCrawlHandle::MomOFF() {
    setShown(MomDisable, false);
    collab::write(EnemyController.get(), "EnemyController", "PutDownMom", false);
}

void MomCrawlHandle::reflect(Reflector<MomCrawlHandle>& r) {
    r.field("SpiderKey", &MomCrawlHandle::SpiderKey).field("MomDisable", &MomCrawlHandle::MomDisable);
    r.field("EnemyController", &MomCrawlHandle::EnemyController);
    r.op("DetachKey", &MomCrawlHandle::DetachKey).op("MomOFF", &MomCrawlHandle::MomOFF);
}
ORV_COMPONENT(MomCrawlHandle);

}  // namespace orv
