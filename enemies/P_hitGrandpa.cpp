/*
 * Passes a pepper hit on to the AI unless one of three states blocks it, so hits during the effect
 * are dropped.
 */
#include "enemies/P_hitGrandpa.h"

#include "enemies/AI_Grandpa.h"

namespace orv {

void P_hitGrandpa::HitAttempt() {
    AI_Grandpa* ai = Grandpa.get();
    if (ai && !ai->PepperedEnemy && !ai->IsDying && !ai->CaughtPlayer) ai->PepperHit();
}

void P_hitGrandpa::reflect(Reflector<P_hitGrandpa>& r) {
    r.field("Grandpa", &P_hitGrandpa::Grandpa);
    r.op("HitAttempt", &P_hitGrandpa::HitAttempt);
}
ORV_COMPONENT(P_hitGrandpa);

}  // namespace orv
