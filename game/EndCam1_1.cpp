/*
 * Adds two one-way switches to the EndCam calls, each showing an object that nothing here hides
 * again; inherit brings in the base's reflection.
 */
#include "game/EndCam1_1.h"

#include "game/Show.h"

namespace orv {

void EndCam1_1::BloodSc() { setShown(BloodScreen, true); }

void EndCam1_1::CamSwitch() { setShown(Cam2, true); }

void EndCam1_1::reflect(Reflector<EndCam1_1>& r) {
    r.inherit<EndCam>();
    r.field("BloodScreen", &EndCam1_1::BloodScreen).field("Cam2", &EndCam1_1::Cam2);
    r.op("BloodSc", &EndCam1_1::BloodSc).op("CamSwitch", &EndCam1_1::CamSwitch);
}

ORV_COMPONENT(EndCam1_1);

}  // namespace orv
