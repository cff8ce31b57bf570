/*
 * Once, at start, swaps the figure, the clips and the pitch of two voices if the setting asks for
 * it; otherwise nothing is touched.
 */
#include "creatures/OrvellaRobot.h"

#include "enemies/AI_Orvella.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void OrvellaRobot::start() {
    // Any value but 1 keeps the old design.
    if (world().settings().readInt(keys::RoboDesigns) != 1) return;
    setShown(Design, true);
    // Moved before OldDesign is hidden, so the camera object does not go dark with it if it hangs
    // there.
    if (CamOrvella && NewPos1) CamOrvella->setParent(NewPos1.get());
    setShown(OldDesign, false);
    if (AI_Orvella* ai = Orvella.get()) {
        // Idle and Search share one clip here.
        ai->Idle = ai->Search = NewIdle1;
        ai->WalkAnim = NewWalk1;
        ai->JumpscarePlayer = NewHit1;
        // The clips and the Animation that plays them must be replaced together.
        ai->Anim = NewAnim1;
    }
    if (Jump1) Jump1->pitch = 2;
    if (ISee1) ISee1->pitch = 1.8f;
    if (NavGrandpaRename) NavGrandpaRename->setName("NavNoMoreSleep");
}

void OrvellaRobot::reflect(Reflector<OrvellaRobot>& r) {
    using O = OrvellaRobot;
    r.field("Design", &O::Design).field("OldDesign", &O::OldDesign).field("CamOrvella", &O::CamOrvella);
    r.field("NewPos1", &O::NewPos1).field("Orvella", &O::Orvella).field("NewAnim1", &O::NewAnim1);
    r.field("NewIdle1", &O::NewIdle1).field("NewWalk1", &O::NewWalk1).field("NewHit1", &O::NewHit1);
    r.field("NavGrandpaRename", &O::NavGrandpaRename).field("Jump1", &O::Jump1).field("ISee1", &O::ISee1);
}
ORV_COMPONENT(OrvellaRobot);

}  // namespace orv
