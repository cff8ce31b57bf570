/*
 * Filters pepper hits before they reach the AI: with no AI set, or in one of three blocking
 * states, the hit is dropped.
 */
#include "enemies/P_hitOrvella.h"

#include "enemies/AI_Orvella.h"

namespace orv {

void P_hitOrvella::HitAttempt() {
    AI_Orvella* ai = Orvella.get();
    if (ai && !ai->PepperedEnemy && !ai->IsDying && !ai->CaughtPlayer) ai->PepperHit();
}

void P_hitOrvella::reflect(Reflector<P_hitOrvella>& r) {
    r.field("Orvella", &P_hitOrvella::Orvella);
    r.op("HitAttempt", &P_hitOrvella::HitAttempt);
}
ORV_COMPONENT(P_hitOrvella);

}  // namespace orv
