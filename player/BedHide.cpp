/*
 * Supplies the bed's share of an EnterablePlace: Bed picks which status flag is written, and
 * DisableDeath puts camera, canvas and timer back after a catch.
 */
#include "player/BedHide.h"

#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "player/Collaborators.h"

namespace orv {

void BedHide::setStatusFlag(bool on) {
    orv::PlayerStatus* status = PlayerStatus.get();
    if (!status) return;
    // Bed is a float compared exactly, so a value other than 1, 2 or 3 leaves all three flags
    // untouched.
    if (Bed == 1) status->InBed1 = on;
    else if (Bed == 2) status->InBed2 = on;
    else if (Bed == 3) status->InBed3 = on;
}

void BedHide::DisableDeath() {
    // The write goes by component and field name, so the camera is given as a path inside a "ref"
    // object, not as a pointer.
    if (Handheld && OriginalCam)
        collab::write(Handheld.get(), "FollowHand", "Head", Json{{"ref", OriginalCam->path()}});
    TimerAgain = 0;
    if (Canvas) Canvas->setEnabled(true);
    setShown(CamInside, false);  // the next morning is seen through the player's eyes again
}

void BedHide::reflect(Reflector<BedHide>& r) {
    r.inherit<EnterablePlace>();
    r.field("Bed", &BedHide::Bed).field("InBed", &BedHide::InBed).field("NearBed", &BedHide::NearBed);
    r.op("AttemptBedButton", &BedHide::AttemptBedButton).op("DisableDeath", &BedHide::DisableDeath);
}
ORV_COMPONENT(BedHide);

}  // namespace orv
