/*
 * Undoes what Enter_SC set up once the player leaves by either exit. Exited_SC starts true, so an
 * exit stays inert until Enter_SC clears it; crossing one exit then marks both as used and re-arms
 * the entrance. StopNewDay makes the same reset without a crossing, but leaves the music flags and
 * the spider's chase as they are.
 */
#include "escapes/Exit_SC.h"

#include "atmosphere/BGManager.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "escapes/Enter_SC.h"
#include "player/Collaborators.h"

namespace orv {

void Exit_SC::start() {
    if (!BG) BG = scene().findComponent<BGManager>(true);
    if (!AI) AI = scene().findIncludingInactive("MomSpider");
    findMomParts(scene(), Mom1, Mom2, Mom3, MomMesh);
}

void Exit_SC::onTriggerEnter(Collider& other) {
    if (Exited_SC || !other.object().compareTag("Player")) return;
    // The chase is ended first, while her voices and body are still on.
    if (collab::read(AI.get(), "AI_MomSpider", "IsChasing") == Json(true)) collab::call(AI.get(), "AI_MomSpider", "StopChase");
    Exited_SC = true;
    setMomPresent(Mom1, Mom2, Mom3, MomMesh, false);
    if (BGManager* music = BG.get()) {
        music->InHouse = true;
        music->InCellar = music->InAttic = music->InOutside = false;
    }
    setCanSplash(WSplash, false);
    if (EnterSC) EnterSC->Entered_SC = false;
    // Without this the other exit would still be armed, and walking through it later would run the
    // exit again.
    if (Other_ExitSC) Other_ExitSC->Exited_SC = true;
}

void Exit_SC::StopNewDay() {
    Exited_SC = true;
    if (Other_ExitSC) Other_ExitSC->Exited_SC = true;
    if (EnterSC) EnterSC->Entered_SC = false;
    setCanSplash(WSplash, false);
    setMomPresent(Mom1, Mom2, Mom3, MomMesh, false);
}

void Exit_SC::reflect(Reflector<Exit_SC>& r) {
    using E = Exit_SC;
    r.field("BG", &E::BG).field("Exited_SC", &E::Exited_SC).field("EnterSC", &E::EnterSC);
    r.field("Other_ExitSC", &E::Other_ExitSC).field("Mom1", &E::Mom1).field("Mom2", &E::Mom2).field("Mom3", &E::Mom3);
    r.field("MomMesh", &E::MomMesh).field("AI", &E::AI).field("WSplash", &E::WSplash);
    r.op("StopNewDay", &E::StopNewDay);
}
ORV_COMPONENT(Exit_SC);

}  // namespace orv
